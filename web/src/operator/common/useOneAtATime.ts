import { useCallback, useRef, useState } from 'react';

// One request at a time for buttons that send a command: a press while one is pending
// (the second click of a double click) sends nothing; `busy` while it is pending.
export function useOneAtATime(): { busy: boolean; run: (send: () => Promise<unknown>) => void } {
  const pending = useRef(false);
  const [busy, setBusy] = useState(false);
  const run = useCallback((send: () => Promise<unknown>) => {
    if (pending.current) return;
    pending.current = true;
    setBusy(true);
    send().finally(() => {
      pending.current = false;
      setBusy(false);
    });
  }, []);
  return { busy, run };
}
