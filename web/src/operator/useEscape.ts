import { useLayoutEffect, useRef } from 'react';
import { confirmationShown } from './escapeGate';

// While the caller shows, Escape calls the callback and reaches no other handler of
// the page: the window's capture phase runs before any element or bubbling listener.
// An open confirmation takes Escape itself. The listener stays for the caller's
// lifetime and calls the latest callback: one that were swapped while an Escape is
// being dispatched (another component closing re-renders this one) would miss it.
// Both effects run at commit, so a dialog answers Escape as soon as it shows.
export function useEscape(callback: () => void): void {
  const latest = useRef(callback);
  useLayoutEffect(() => {
    latest.current = callback;
  }, [callback]);
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || confirmationShown()) return;
      e.preventDefault();
      e.stopPropagation();
      latest.current();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, []);
}
