// Which rows of a long list are worth rendering: those in the scroller's view plus a
// margin. Rows may differ in height: those measured count as measured, the others as
// the mean of the measured ones. Positions are in pixels from the top of the rows' box.

export interface RowWindow {
  // First row rendered and the row after the last (start <= end <= count).
  start: number;
  end: number;
}

// Each row's top, and the end of the last row as the final entry (count + 1 entries).
// `sizes[i]`: row i's height plus the gap after it, or undefined while not measured.
export function rowOffsets(count: number, sizes: ReadonlyArray<number | undefined>): number[] {
  let sum = 0;
  let measured = 0;
  for (let i = 0; i < count; i++) {
    const s = sizes[i];
    if (s !== undefined) {
      sum += s;
      measured++;
    }
  }
  const guess = measured > 0 ? sum / measured : 0;
  const offsets = new Array<number>(count + 1);
  offsets[0] = 0;
  for (let i = 0; i < count; i++) offsets[i + 1] = offsets[i] + (sizes[i] ?? guess);
  return offsets;
}

// The last row whose top is at or above `y`.
function rowAt(offsets: readonly number[], y: number): number {
  let lo = 0;
  let hi = offsets.length - 2;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (offsets[mid] <= y) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

export interface ViewMetrics {
  // How far the scroller's view starts below the box's top (negative above it).
  viewTop: number;
  viewHeight: number;
  // Rows rendered beyond each edge of the view.
  overscan: number;
}

export function rowWindow(offsets: readonly number[], { viewTop, viewHeight, overscan }: ViewMetrics): RowWindow {
  const count = offsets.length - 1;
  if (count <= 0) return { start: 0, end: 0 };
  // Nothing measured yet: a first margin, enough to measure rows.
  if (!(offsets[count] > 0)) return { start: 0, end: Math.min(count, overscan + 1) };
  const first = rowAt(offsets, Math.max(0, viewTop));
  const last = rowAt(offsets, viewTop + Math.max(0, viewHeight)) + 1;
  return { start: Math.max(0, first - overscan), end: Math.min(count, Math.max(last, first + 1) + overscan) };
}

export const sameWindow = (a: RowWindow, b: RowWindow) => a.start === b.start && a.end === b.end;

// The scroll position that brings a row into view moving as little as possible, or
// null when it is in view already. `boxTop` is the box's top in the scroller's content.
export function scrollToShow(
  index: number,
  offsets: readonly number[],
  m: { gap: number; boxTop: number; scrollTop: number; viewHeight: number },
): number | null {
  const top = m.boxTop + offsets[index];
  const bottom = m.boxTop + offsets[index + 1] - m.gap;
  if (top < m.scrollTop) return top;
  if (bottom > m.scrollTop + m.viewHeight) return Math.max(0, bottom - m.viewHeight);
  return null;
}

// A stretch of consecutive rows rendered, with the space that stands for the rows
// skipped before it: the box's top padding for the first, a spacer for the others.
export interface RowRun extends RowWindow {
  skipped: number;
}

// The rows to render: the window and the rows a user holds (the focused one, the one
// pressed), in index order as runs, and the padding that stands for the rows below the
// last run. A spacer is a flex item of its own, so its height leaves out the gap it adds.
export function rowRuns(
  offsets: readonly number[],
  shown: RowWindow,
  held: readonly number[],
  gap: number,
): { runs: RowRun[]; below: number } {
  const count = offsets.length - 1;
  const ranges = held.filter((i) => i >= 0 && i < count).map((i) => ({ start: i, end: i + 1 }));
  if (shown.end > shown.start) ranges.push(shown);
  ranges.sort((a, b) => a.start - b.start);
  const runs: RowRun[] = [];
  for (const r of ranges) {
    const last = runs.at(-1);
    if (last && r.start <= last.end) last.end = Math.max(last.end, r.end);
    else runs.push({ ...r, skipped: last ? Math.max(0, offsets[r.start] - offsets[last.end] - gap) : offsets[r.start] });
  }
  return { runs, below: offsets[count] - offsets[runs.at(-1)?.end ?? 0] };
}

export const sameRuns = (a: readonly RowRun[], b: readonly RowRun[]) =>
  a.length === b.length && a.every((r, i) => sameWindow(r, b[i]) && r.skipped === b[i].skipped);
