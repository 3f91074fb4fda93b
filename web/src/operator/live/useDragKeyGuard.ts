import { useEffect, useMemo, useRef } from 'react';
import type { DragStartEvent } from '@dnd-kit/core';

// Keys that move a schedule row never reach the window's live shortcuts: Space on a
// drag handle picks the row up (the drag library marks that key handled), and while
// a row is carried by keyboard every key belongs to the move. They stop at the
// document, where the library's own listener still hears them.
export function useDragKeyGuard() {
  const keyboardDrag = useRef(false);
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const onHandle = e.target instanceof Element && e.target.closest('[data-cr-drag-handle]') !== null;
      if (keyboardDrag.current || (e.defaultPrevented && onHandle)) e.stopPropagation();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);
  return useMemo(
    () => ({
      start(e: DragStartEvent) {
        keyboardDrag.current = e.activatorEvent instanceof KeyboardEvent;
      },
      end() {
        keyboardDrag.current = false;
      },
    }),
    [],
  );
}
