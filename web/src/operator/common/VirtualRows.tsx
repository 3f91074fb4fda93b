import { useCallback, useImperativeHandle, useLayoutEffect, useRef, useState, type ReactNode, type Ref } from 'react';
import { rowOffsets, rowWindow, sameWindow, scrollToShow, type RowWindow } from './rowWindow';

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
  // Row `index` as one keyed element.
  renderRow: (index: number) => ReactNode;
  overscan?: number;
  handle?: Ref<VirtualRowsHandle>;
}

interface Layout {
  // Each row's measured height plus the gap, by index.
  sizes: Array<number | undefined>;
  offsets: number[];
  gap: number;
  width: number;
  // Where row 0 would stand in the scroller's content.
  boxTop: number;
}

// The rows rendered and the padding that stands for those above and below them.
interface Shown extends RowWindow {
  above: number;
  below: number;
}

const sameShown = (a: Shown, b: Shown) => sameWindow(a, b) && a.above === b.above && a.below === b.below;

// A long list that keeps only the rows in view (and a margin) in the page: padding
// above and below stands for the others, so the scroll bar and the scroll position
// are the whole list's. Rows are measured as they show, so the text size and the
// rail's width may change them; rows not yet seen count as the mean of those seen.
export function VirtualRows({ count, scroller, className, renderRow, overscan = 8, handle }: VirtualRowsProps) {
  const box = useRef<HTMLDivElement>(null);
  const layout = useRef<Layout>({ sizes: [], offsets: [0], gap: 0, width: 0, boxTop: 0 });
  const countRef = useRef(count);
  countRef.current = count;
  // A row asked into view that was not measured yet: once it is, it is brought in whole.
  const wanted = useRef<number | null>(null);
  const [shown, setShown] = useState<Shown>({ start: 0, end: Math.min(count, overscan + 1), above: 0, below: 0 });

  const refresh = useCallback(() => {
    const s = scroller;
    const b = box.current;
    if (!s || !b) return;
    const l = layout.current;
    const n = countRef.current;
    const style = getComputedStyle(b);
    l.gap = parseFloat(style.rowGap) || 0;
    // Another width lays every row out anew.
    if (b.clientWidth !== l.width) {
      l.width = b.clientWidth;
      l.sizes = [];
    }
    if (l.sizes.length > n) l.sizes.length = n;
    // The rows in the page, from the index the box was rendered with.
    let i = Number(b.dataset.crFirst);
    for (const row of b.children) {
      if (i < n) l.sizes[i++] = (row as HTMLElement).getBoundingClientRect().height + l.gap;
    }
    l.offsets = rowOffsets(n, l.sizes);
    l.boxTop = b.getBoundingClientRect().top - s.getBoundingClientRect().top - s.clientTop + s.scrollTop + b.clientTop;
    if (wanted.current !== null && wanted.current < n && l.sizes[wanted.current] !== undefined) {
      const to = scrollToShow(wanted.current, l.offsets, { gap: l.gap, boxTop: l.boxTop, scrollTop: s.scrollTop, viewHeight: s.clientHeight });
      wanted.current = null;
      if (to !== null) s.scrollTop = to;
    }
    const w = rowWindow(l.offsets, { viewTop: s.scrollTop - l.boxTop, viewHeight: s.clientHeight, overscan });
    const next = { ...w, above: l.offsets[w.start], below: l.offsets[n] - l.offsets[w.end] };
    setShown((r) => (sameShown(r, next) ? r : next));
  }, [scroller, overscan]);

  // After every commit: the count, the content above the box or the rows may have changed.
  useLayoutEffect(refresh);

  useLayoutEffect(() => {
    const s = scroller;
    const b = box.current;
    if (!s || !b) return;
    s.addEventListener('scroll', refresh, { passive: true });
    // Focus moving to the last rendered row scrolls it into view at once; the window
    // follows then rather than at the scroll event, so fast Tabs do not leave the rows.
    b.addEventListener('focusin', refresh);
    const resized = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(refresh);
    resized?.observe(s);
    resized?.observe(b);
    return () => {
      s.removeEventListener('scroll', refresh);
      b.removeEventListener('focusin', refresh);
      resized?.disconnect();
    };
  }, [scroller, refresh]);

  useImperativeHandle(
    handle,
    () => ({
      scrollToIndex(index) {
        const s = scroller;
        const l = layout.current;
        if (!s || index < 0 || index >= l.offsets.length - 1) return;
        const to = scrollToShow(index, l.offsets, { gap: l.gap, boxTop: l.boxTop, scrollTop: s.scrollTop, viewHeight: s.clientHeight });
        if (l.sizes[index] === undefined) wanted.current = index;
        if (to !== null) s.scrollTop = to;
      },
    }),
    [scroller],
  );

  // A shorter answer renders at once within its count; the next measure moves the window.
  const end = Math.min(shown.end, count);
  const start = Math.min(shown.start, end);
  const rows: ReactNode[] = [];
  for (let i = start; i < end; i++) rows.push(renderRow(i));
  return (
    <div
      ref={box}
      className={className}
      data-cr-rows={count}
      data-cr-first={start}
      style={{ paddingTop: shown.above, paddingBottom: shown.below }}
    >
      {rows}
    </div>
  );
}
