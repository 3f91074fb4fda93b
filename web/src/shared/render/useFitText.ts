import { useLayoutEffect, useRef } from 'react';
import { fitFontSize } from './fit';
import { cachedFit, fitKey, rememberFit } from './fitCache';

function innerSize(box: HTMLElement): { h: number; w: number } {
  const cs = getComputedStyle(box);
  const h = box.clientHeight - parseFloat(cs.paddingTop) - parseFloat(cs.paddingBottom);
  const w = box.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
  return { h, w };
}

// Fits the text element's font size to its parent box, before paint, again when the
// lines, the factor or the box size change.
export function fitElement(el: HTMLElement, factor: number): void {
  const box = el.parentElement;
  if (!box) return;
  const { h, w } = innerSize(box);
  if (!(h > 0) || !(w > 0)) return;
  const key = fitKey(el, box, h, w, factor);
  const known = cachedFit(key);
  if (known !== undefined) {
    el.style.fontSize = `${known}px`;
    return;
  }
  const best = fitFontSize(
    (px) => {
      el.style.fontSize = `${px}px`;
      return { scrollHeight: el.scrollHeight, scrollWidth: el.scrollWidth };
    },
    h,
    w,
    factor,
  );
  el.style.fontSize = `${best}px`;
  rememberFit(key, best);
}

export function useFitText<T extends HTMLElement = HTMLDivElement>(lines: readonly string[], factor: number, enabled = true) {
  const ref = useRef<T>(null);
  const linesKey = lines.join('\u0000');
  useLayoutEffect(() => {
    const el = ref.current;
    const box = el?.parentElement;
    if (!enabled || !el || !box) return;
    fitElement(el, factor);
    if (typeof ResizeObserver === 'undefined') return;
    let last = `${box.clientWidth}x${box.clientHeight}`;
    const observer = new ResizeObserver(() => {
      const now = `${box.clientWidth}x${box.clientHeight}`;
      if (now === last) return;
      last = now;
      fitElement(el, factor);
    });
    observer.observe(box);
    return () => observer.disconnect();
  }, [linesKey, factor, enabled]);
  return ref;
}
