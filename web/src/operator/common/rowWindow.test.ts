import { describe, expect, it } from 'vitest';
import { rowOffsets, rowRuns, rowWindow, scrollToShow } from './rowWindow';

const equal = (count: number, size: number) => rowOffsets(count, new Array(count).fill(size));

describe('rowOffsets', () => {
  it.each([
    ['all measured', 3, [10, 20, 30], [0, 10, 30, 60]],
    ['the others count as the mean of the measured', 4, [10, undefined, 30], [0, 10, 30, 60, 80]],
    ['nothing measured', 2, [], [0, 0, 0]],
    ['no rows', 0, [5], [0]],
  ])('%s', (_, count, sizes, expected) => {
    expect(rowOffsets(count, sizes)).toEqual(expected);
  });
});

describe('rowWindow', () => {
  const view = { viewTop: 0, viewHeight: 400, overscan: 5 };
  const rows = equal(3000, 40);
  it.each([
    ['top of the list', rows, {}, { start: 0, end: 16 }],
    ['scrolled to row 100', rows, { viewTop: 4000 }, { start: 95, end: 116 }],
    ['a row cut by the view top counts', rows, { viewTop: 4020 }, { start: 95, end: 116 }],
    ['end of the list', rows, { viewTop: 3000 * 40 - 400 }, { start: 2985, end: 3000 }],
    ['scrolled past the end (a shorter answer)', rows, { viewTop: 500_000 }, { start: 2994, end: 3000 }],
    ['the box starts below the view top (rows above it)', rows, { viewTop: -200 }, { start: 0, end: 11 }],
    ['the box lies wholly below the view', rows, { viewTop: -900 }, { start: 0, end: 6 }],
    ['fewer rows than the view holds', equal(3, 40), {}, { start: 0, end: 3 }],
    ['no rows', equal(0, 40), {}, { start: 0, end: 0 }],
    ['not measured yet', rowOffsets(3000, []), {}, { start: 0, end: 6 }],
    ['a view not laid out yet', rows, { viewHeight: 0 }, { start: 0, end: 6 }],
    ['rows of two heights', rowOffsets(6, [100, 50, 100, 50, 100, 50]), { viewTop: 160, viewHeight: 100, overscan: 0 }, { start: 2, end: 4 }],
  ])('%s', (_, offsets, change, expected) => {
    expect(rowWindow(offsets, { ...view, ...change })).toEqual(expected);
  });
});

describe('scrollToShow', () => {
  const m = { gap: 4, boxTop: 10, scrollTop: 400, viewHeight: 200 };
  const rows = equal(100, 40);
  it.each([
    ['a row in view stays', 10, null],
    ['a row above the view comes to its top', 3, 130],
    ['a row below the view comes to its bottom', 20, 10 + 800 + 36 - 200],
    ['a row cut by the bottom edge comes in whole', 14, 10 + 560 + 36 - 200],
    ['a row far above the view comes to its top', 0, 10],
  ])('%s', (_, index, expected) => {
    expect(scrollToShow(index, rows, m)).toBe(expected);
  });
});

describe('rowRuns', () => {
  // Rows of 40 px of which 4 are the gap after each: row i's top is 40 i.
  const rows = equal(100, 40);
  const run = (start: number, end: number, skipped: number) => ({ start, end, skipped });
  it.each([
    ['the window alone', { start: 10, end: 20 }, [], [run(10, 20, 400)], 3200],
    ['held rows inside the window change nothing', { start: 10, end: 20 }, [10, 15, 19], [run(10, 20, 400)], 3200],
    ['held rows touching the window join it', { start: 10, end: 20 }, [9, 20], [run(9, 21, 360)], 3160],
    ['held rows far below: a spacer for the rows between, less its own gap', { start: 10, end: 20 }, [79, 80, 81], [run(10, 20, 400), run(79, 82, 59 * 40 - 4)], 18 * 40],
    ['a held row far above: the padding above it, a spacer after it', { start: 90, end: 100 }, [2], [run(2, 3, 80), run(90, 100, 87 * 40 - 4)], 0],
    ['held rows out of order and repeated', { start: 50, end: 60 }, [81, 3, 80, 3], [run(3, 4, 120), run(50, 60, 46 * 40 - 4), run(80, 82, 20 * 40 - 4)], 18 * 40],
    ['held rows past either end are dropped', { start: 0, end: 10 }, [-1, 100, 250], [run(0, 10, 0)], 3600],
    ['neighbouring held rows make one run', { start: 0, end: 10 }, [41, 40, 42], [run(0, 10, 0), run(40, 43, 30 * 40 - 4)], 57 * 40],
    ['no window: the held rows only', { start: 0, end: 0 }, [5], [run(5, 6, 200)], 94 * 40],
    ['nothing at all: the padding below stands for every row', { start: 0, end: 0 }, [], [], 4000],
  ])('%s', (_, view, held, runs, below) => {
    expect(rowRuns(rows, view, held, 4)).toEqual({ runs, below });
  });

  it('a spacer is never negative while rows are not measured', () => {
    expect(rowRuns(rowOffsets(100, []), { start: 0, end: 6 }, [50], 4).runs).toEqual([run(0, 6, 0), run(50, 51, 0)]);
  });
});
