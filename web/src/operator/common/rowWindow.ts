// Which rows of a long list of equal rows are worth rendering: those in the scroller's
// view plus a margin. Positions are in pixels from the top of the rows' box.

export interface RowWindow {
  // First row rendered and the row after the last (start <= end <= count).
  start: number;
  end: number;
}

export interface RowMetrics {
  count: number;
  // From one row's top to the next: its height plus the gap.
  stride: number;
  // How far the scroller's view starts below the box's top (negative above it).
  viewTop: number;
  viewHeight: number;
  // Rows rendered beyond each edge of the view.
  overscan: number;
}

export function rowWindow({ count, stride, viewTop, viewHeight, overscan }: RowMetrics): RowWindow {
  if (count <= 0) return { start: 0, end: 0 };
  // Not measured yet: a first margin, enough to measure a row.
  if (!(stride > 0)) return { start: 0, end: Math.min(count, overscan + 1) };
  const first = Math.min(count - 1, Math.max(0, Math.floor(viewTop / stride)));
  const last = Math.max(first + 1, Math.ceil((viewTop + Math.max(0, viewHeight)) / stride));
  return { start: Math.max(0, first - overscan), end: Math.min(count, last + overscan) };
}

export const sameWindow = (a: RowWindow, b: RowWindow) => a.start === b.start && a.end === b.end;

// The scroll position that brings a row into view moving as little as possible, or
// null when it is in view already. `boxTop` is the box's top in the scroller's content.
export function scrollToShow(
  index: number,
  m: { stride: number; rowHeight: number; boxTop: number; scrollTop: number; viewHeight: number },
): number | null {
  const top = m.boxTop + index * m.stride;
  const bottom = top + m.rowHeight;
  if (top < m.scrollTop) return top;
  if (bottom > m.scrollTop + m.viewHeight) return Math.max(0, bottom - m.viewHeight);
  return null;
}
