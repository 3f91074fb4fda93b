import { describe, expect, it } from 'vitest';
import { rowWindow, scrollToShow } from './rowWindow';

describe('rowWindow', () => {
  const base = { count: 3000, stride: 40, viewTop: 0, viewHeight: 400, overscan: 5 };
  it.each([
    ['top of the list', {}, { start: 0, end: 15 }],
    ['scrolled to row 100', { viewTop: 4000 }, { start: 95, end: 115 }],
    ['a row cut by the view edges counts', { viewTop: 4020 }, { start: 95, end: 116 }],
    ['end of the list', { viewTop: 3000 * 40 - 400 }, { start: 2985, end: 3000 }],
    ['scrolled past the end (a shorter answer)', { viewTop: 500_000 }, { start: 2994, end: 3000 }],
    ['the box starts below the view top (rows above it)', { viewTop: -200 }, { start: 0, end: 10 }],
    ['the box lies wholly below the view', { viewTop: -900 }, { start: 0, end: 6 }],
    ['fewer rows than the view holds', { count: 3 }, { start: 0, end: 3 }],
    ['no rows', { count: 0 }, { start: 0, end: 0 }],
    ['not measured yet', { stride: 0 }, { start: 0, end: 6 }],
    ['a view not laid out yet', { viewHeight: 0 }, { start: 0, end: 6 }],
  ])('%s', (_, change, expected) => {
    expect(rowWindow({ ...base, ...change })).toEqual(expected);
  });
});

describe('scrollToShow', () => {
  const m = { stride: 40, rowHeight: 36, boxTop: 10, scrollTop: 400, viewHeight: 200 };
  it.each([
    ['a row in view stays', 10, null],
    ['a row above the view comes to its top', 3, 130],
    ['a row below the view comes to its bottom', 20, 10 + 800 + 36 - 200],
    ['a row cut by the bottom edge comes in whole', 14, 10 + 560 + 36 - 200],
    ['a row far above the view comes to its top', 0, 10],
  ])('%s', (_, index, expected) => {
    expect(scrollToShow(index, m)).toBe(expected);
  });
});
