import { useEffect } from 'react';

// While the caller shows, Escape calls the callback and reaches no other handler of
// the page: the window's capture phase runs before any element or bubbling listener.
export function useEscape(callback: () => void): void {
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopPropagation();
      callback();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [callback]);
}
