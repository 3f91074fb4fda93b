import { useLayoutEffect, useRef } from 'react';
import { modalShown } from './common/modals';

// For the parts that are not modal (a drop-down, the media viewer): while the caller
// shows, Escape calls the callback and reaches no other handler of the page: the
// window's capture phase runs before any element or bubbling listener. An open modal
// dialog takes Escape itself. The listener stays for the caller's lifetime and calls
// the latest callback: one that were swapped while an Escape is being dispatched
// (another component closing re-renders this one) would miss it. Both effects run at
// commit, so the part answers Escape as soon as it shows.
export function useEscape(callback: () => void): void {
  const latest = useRef(callback);
  useLayoutEffect(() => {
    latest.current = callback;
  }, [callback]);
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || modalShown()) return;
      e.preventDefault();
      e.stopPropagation();
      latest.current();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, []);
}
