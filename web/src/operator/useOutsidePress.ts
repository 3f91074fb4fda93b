import { useEffect, type RefObject } from 'react';

// While active, a mouse press outside the area calls onOutside. Notices and
// confirmation questions float above everything: pressing them is not leaving.
export function useOutsidePress(area: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void): void {
  useEffect(() => {
    if (!active) return;
    const onPress = (e: MouseEvent) => {
      const target = e.target as Element | null;
      if (area.current?.contains(target)) return;
      if (target instanceof Element && target.closest('.op-toasts, [data-cr-confirm]')) return;
      onOutside();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [area, active, onOutside]);
}
