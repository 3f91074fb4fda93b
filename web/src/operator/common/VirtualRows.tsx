import { useCallback, useImperativeHandle, useLayoutEffect, useRef, useState, type ReactNode, type Ref } from 'react';
import { rowWindow, sameWindow, scrollToShow, type RowWindow } from './rowWindow';

export interface VirtualRowsHandle {
  // Scrolls the least that shows the row whole, whether it is rendered or not.
  scrollToIndex(index: number): void;
}

export interface VirtualRowsProps {
  count: number;
  // The element that scrolls (null until it is mounted: a callback ref's state); the
  // rows' box lies inside it, possibly below other content.
  scroller: HTMLElement | null;
  // The box's class: the rows' own layout (a column with a gap, say).
  className?: string;
  // Row `index` as one keyed element; every row has the same height.
  renderRow: (index: number) => ReactNode;
  overscan?: number;
  handle?: Ref<VirtualRowsHandle>;
}

interface Measure {
  stride: number;
  rowHeight: number;
  boxTop: number;
}

const NOT_MEASURED: Measure = { stride: 0, rowHeight: 0, boxTop: 0 };

// A long list of equal rows that keeps only the rows in view (and a margin) in the
// page: padding above and below stands for the others, so the scroll bar and the
// scroll position are those of the whole list. The rows are measured, not given, so
// the text size and the rail's width may change them.
export function VirtualRows({ count, scroller, className, renderRow, overscan = 8, handle }: VirtualRowsProps) {
  const box = useRef<HTMLDivElement>(null);
  const measure = useRef<Measure>(NOT_MEASURED);
  const countRef = useRef(count);
  countRef.current = count;
  const [range, setRange] = useState<RowWindow>(() => rowWindow({ count, stride: 0, viewTop: 0, viewHeight: 0, overscan }));

  const refresh = useCallback(() => {
    const s = scroller;
    const b = box.current;
    if (!s || !b) return;
    const first = b.firstElementChild as HTMLElement | null;
    if (first) {
      const gap = parseFloat(getComputedStyle(b).rowGap) || 0;
      const rowHeight = first.getBoundingClientRect().height;
      // Where row 0 would stand, in the scroller's content.
      const boxTop = b.getBoundingClientRect().top - s.getBoundingClientRect().top - s.clientTop + s.scrollTop + b.clientTop;
      measure.current = { stride: rowHeight + gap, rowHeight, boxTop };
    }
    const m = measure.current;
    const next = rowWindow({ count: countRef.current, stride: m.stride, viewTop: s.scrollTop - m.boxTop, viewHeight: s.clientHeight, overscan });
    setRange((r) => (sameWindow(r, next) ? r : next));
  }, [scroller, overscan]);

  // After every commit: the count, the content above the box or the rows may have changed.
  useLayoutEffect(refresh);

  useLayoutEffect(() => {
    const s = scroller;
    const b = box.current;
    if (!s || !b) return;
    s.addEventListener('scroll', refresh, { passive: true });
    const resized = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(refresh);
    resized?.observe(s);
    resized?.observe(b);
    return () => {
      s.removeEventListener('scroll', refresh);
      resized?.disconnect();
    };
  }, [scroller, refresh]);

  useImperativeHandle(
    handle,
    () => ({
      scrollToIndex(index) {
        const s = scroller;
        if (!s || index < 0 || index >= countRef.current) return;
        const m = measure.current;
        const to = scrollToShow(index, { ...m, scrollTop: s.scrollTop, viewHeight: s.clientHeight });
        if (to !== null) s.scrollTop = to;
      },
    }),
    [scroller],
  );

  const { start, end } = clampWindow(range, count);
  const stride = measure.current.stride;
  const rows: ReactNode[] = [];
  for (let i = start; i < end; i++) rows.push(renderRow(i));
  return (
    <div
      ref={box}
      className={className}
      data-cr-rows={count}
      style={{ paddingTop: start * stride, paddingBottom: Math.max(0, count - end) * stride }}
    >
      {rows}
    </div>
  );
}

// A shorter answer renders at once within its count; the next measure moves the window.
function clampWindow(r: RowWindow, count: number): RowWindow {
  const end = Math.min(r.end, count);
  return { start: Math.min(r.start, end), end };
}
