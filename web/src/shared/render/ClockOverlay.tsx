import { useEffect, useState } from 'react';
import type { ClockConfig, Slide } from '../types';
import { clockStyle } from './placement';

export function formatClock(date: Date): string {
  return date.toLocaleTimeString(undefined, { hour: 'numeric', minute: '2-digit' });
}

// The current time, refreshed at every full minute.
function useMinute(active: boolean): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    if (!active) return;
    let timer: ReturnType<typeof setTimeout>;
    const arm = () => {
      timer = setTimeout(() => {
        setNow(new Date());
        arm();
      }, 60000 - (Date.now() % 60000));
    };
    setNow(new Date());
    arm();
    return () => clearTimeout(timer);
  }, [active]);
  return now;
}

export function ClockOverlay({ clock, liveSlide }: { clock?: ClockConfig | null; liveSlide: Slide | null }) {
  const enabled = !!clock?.enabled;
  const now = useMinute(enabled);
  if (!clock || !enabled) return null;
  return (
    <div style={clockStyle(clock, liveSlide)} data-cr-clock="">
      {formatClock(now)}
    </div>
  );
}
