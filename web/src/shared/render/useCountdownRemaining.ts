import { useEffect, useState } from 'react';
import { parseTargetAt } from './countdown';

// Milliseconds until targetAt (negative once past), refreshed every 250 ms.
export function useCountdownRemaining(targetAt: string): number {
  const target = parseTargetAt(targetAt);
  const [remaining, setRemaining] = useState(() => target - Date.now());
  useEffect(() => {
    setRemaining(target - Date.now());
    const timer = setInterval(() => setRemaining(target - Date.now()), 250);
    return () => clearInterval(timer);
  }, [target]);
  return remaining;
}

export const useRemainingMs = useCountdownRemaining;
