import type { AnnouncementForm } from './announcementForm';
import { SecondsField } from './SecondsField';

type Timing = Pick<AnnouncementForm, 'mode' | 'intervalSeconds' | 'visibleSeconds' | 'marqueeSeconds'>;

// How the banner shows: a toast that comes back, or a marquee that stays.
export function AnnouncementTiming({ form, onChange }: { form: Timing; onChange: (change: Partial<Timing>) => void }) {
  const radio = (mode: Timing['mode'], label: string) => (
    <label className="an-radio">
      <input type="radio" name="an-mode" checked={form.mode === mode} onChange={() => onChange({ mode })} />
      {label}
    </label>
  );
  return (
    <>
      <div className="an-radios">
        {radio('interval', 'Repeating toast')}
        {radio('marquee', 'Persistent marquee')}
      </div>
      {form.mode === 'interval' ? (
        <div className="an-row">
          <SecondsField label="Every (seconds)" min={1} value={form.intervalSeconds} onChange={(intervalSeconds) => onChange({ intervalSeconds })} />
          <SecondsField label="Stays up (seconds)" min={1} value={form.visibleSeconds} onChange={(visibleSeconds) => onChange({ visibleSeconds })} />
        </div>
      ) : (
        <div className="an-row">
          <SecondsField label="Scroll speed (seconds per pass)" min={3} value={form.marqueeSeconds} onChange={(marqueeSeconds) => onChange({ marqueeSeconds })} />
        </div>
      )}
    </>
  );
}
