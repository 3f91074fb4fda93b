import { useCallback, useRef, useState } from 'react';

export interface HeldValue<T> {
  // What the control shows: its own value while held, else the stored one.
  shown: T;
  // The control changed: show this value and follow the write that sends it.
  change(value: T, write: Promise<boolean>): void;
  // The pointer is down on the control or it has the focus.
  hold(on: boolean): void;
}

// A control that writes while it is operated (a slider being dragged, a field being
// typed into) keeps showing its own value until the operator lets go and every write
// has been answered: answers to earlier writes never move it back under the pointer.
// A failed write gives up the own value, so the stored one shows again.
export function useHeldValue<T>(stored: T): HeldValue<T> {
  const [own, setOwn] = useState<{ value: T } | null>(null);
  const pending = useRef(0);
  const held = useRef(false);
  const failed = useRef(false);

  const release = useCallback(() => {
    if (pending.current > 0) return;
    if (held.current && !failed.current) return;
    failed.current = false;
    setOwn(null);
  }, []);

  const change = useCallback(
    (value: T, write: Promise<boolean>) => {
      pending.current += 1;
      failed.current = false;
      setOwn({ value });
      void write.then((ok) => {
        pending.current -= 1;
        if (!ok) failed.current = true;
        release();
      });
    },
    [release],
  );

  const hold = useCallback(
    (on: boolean) => {
      held.current = on;
      if (!on) release();
    },
    [release],
  );

  return { shown: own ? own.value : stored, change, hold };
}
