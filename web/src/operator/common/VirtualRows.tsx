import { useCallback, useImperativeHandle, useLayoutEffect, useRef, useState, type ReactNode, type Ref } from 'react';
import { heldRows, watchPresses } from './heldRows';
import { rowOffsets, rowRuns, rowWindow, sameRuns, scrollToShow, type RowRun } from './rowWindow';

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

// The rows rendered, in runs, and the padding that stands for those below the last.
interface Shown {
  runs: RowRun[];
  below: number;
}

const sameShown = (a: Shown, b: Shown) => a.below === b.below && sameRuns(a.runs, b.runs);

// The runs' rows with a spacer between runs, and each child's row index (-1 for a
// spacer). A shorter answer renders at once within its count; the next measure moves
// the window.
function renderRuns(runs: readonly RowRun[], count: number, renderRow: (index: number) => ReactNode) {
  const rows: ReactNode[] = [];
  const indices: number[] = [];
  for (const run of runs) {
    const end = Math.min(run.end, count);
    if (run.start >= end) break;
    if (rows.length > 0) {
      // Keyed by the row after it, so no row ever moves past a spacer in the DOM.
      rows.push(<div key={`cr-skip:${run.start}`} aria-hidden data-cr-skip="" style={{ flex: 'none', height: run.skipped }} />);
      indices.push(-1);
    }
    for (let i = run.start; i < end; i++) {
      rows.push(renderRow(i));
      indices.push(i);
    }
  }
  return { rows, indices };
}

// A long list that keeps only the rows in view (and a margin) in the page: padding
// above and below stands for the others, so the scroll bar and the scroll position
// are the whole list's. Rows are measured as they show, so the text size and the
// rail's width may change them; rows not yet seen count as the mean of those seen.
// The rows a user holds stay in the page wherever the list scrolls: the focused row
// with its neighbours (so End, Home and Tab act as in a full list) and the row pressed
// (a drag's source, whose data the drop reads). They stay in the one children array,
// with spacers for the rows between, so they keep their React identity and DOM node.
export function VirtualRows({ count, scroller, className, renderRow, overscan = 8, handle }: VirtualRowsProps) {
  const box = useRef<HTMLDivElement>(null);
  const layout = useRef<Layout>({ sizes: [], offsets: [0], gap: 0, width: 0, boxTop: 0 });
  const countRef = useRef(count);
  countRef.current = count;
  // A row asked into view that was not measured yet: once it is, it is brought in whole.
  const wanted = useRef<number | null>(null);
  // Each child's row index at the last commit, -1 for a spacer.
  const committed = useRef<number[]>([]);
  const presses = useRef<ReturnType<typeof watchPresses> | null>(null);
  const [shown, setShown] = useState<Shown>({ runs: [{ start: 0, end: Math.min(count, overscan + 1), skipped: 0 }], below: 0 });
  const { rows, indices } = renderRuns(shown.runs, count, renderRow);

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
    const at = committed.current;
    for (let k = 0; k < b.children.length; k++) {
      const i = at[k];
      if (i >= 0 && i < n) l.sizes[i] = b.children[k].getBoundingClientRect().height + l.gap;
    }
    l.offsets = rowOffsets(n, l.sizes);
    l.boxTop = b.getBoundingClientRect().top - s.getBoundingClientRect().top - s.clientTop + s.scrollTop + b.clientTop;
    if (wanted.current !== null && wanted.current < n && l.sizes[wanted.current] !== undefined) {
      const to = scrollToShow(wanted.current, l.offsets, { gap: l.gap, boxTop: l.boxTop, scrollTop: s.scrollTop, viewHeight: s.clientHeight });
      wanted.current = null;
      if (to !== null) s.scrollTop = to;
    }
    const w = rowWindow(l.offsets, { viewTop: s.scrollTop - l.boxTop, viewHeight: s.clientHeight, overscan });
    const next = rowRuns(l.offsets, w, heldRows(b, at, presses.current?.pressed() ?? null), l.gap);
    setShown((r) => (sameShown(r, next) ? r : next));
  }, [scroller, overscan]);

  // Set at commit rather than in render, which may run without committing.
  useLayoutEffect(() => {
    committed.current = indices;
  });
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
    const focusOut = (e: FocusEvent) => {
      if (!b.contains(e.relatedTarget as Node | null)) refresh();
    };
    b.addEventListener('focusout', focusOut);
    presses.current = watchPresses(b, refresh);
    const resized = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(refresh);
    resized?.observe(s);
    resized?.observe(b);
    return () => {
      s.removeEventListener('scroll', refresh);
      b.removeEventListener('focusin', refresh);
      b.removeEventListener('focusout', focusOut);
      presses.current?.stop();
      presses.current = null;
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

  return (
    <div
      ref={box}
      className={className}
      data-cr-rows={count}
      data-cr-first={indices[0] ?? 0}
      style={{ paddingTop: shown.runs[0]?.skipped ?? 0, paddingBottom: shown.below }}
    >
      {rows}
    </div>
  );
}
