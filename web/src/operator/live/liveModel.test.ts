import { describe, expect, it } from 'vitest';
import type { LiveState, ScheduleItemView, Slide } from '../../shared/types';
import { countdownLine, dropTarget, fillButton, liveStatus, shownSlides, stageSummary } from './liveModel';
import { deleteQuestion, filterLineups, shortDate } from './lineupModel';

const slide = (id: string, lines: string[], notes?: string): Slide => ({ id, lines, notes });
const row = (id: string, title: string): ScheduleItemView => ({ id, position: 0, type: 'song', title, slideCount: 1 });
const DECK = [slide('a', ['One', 'Two'], 'Breathe'), slide('b', ['Three']), slide('c', [])];
const ROWS = [row('r1', 'Amazing Grace'), row('r2', 'John 3:16')];

const state = (extra: Partial<LiveState>): LiveState => ({
  rev: 1, scheduleId: 's', schedule: ROWS, activeItemIndex: 0, currentSlideIndex: 0, outputMode: 'slide',
  activeSlides: DECK, previewSlides: [], previewItemIndex: -1, logoUrl: null, stageMessage: null, banner: null,
  clock: { enabled: false, position: 'bottom-right' }, countdown: null, ...extra,
});

describe('shown and next slide', () => {
  it.each([
    ['first slide', state({}), 'a', 'b'],
    ['last slide', state({ currentSlideIndex: 2 }), 'c', null],
    ['nothing live', state({ currentSlideIndex: -1 }), null, null],
    ['index past the end', state({ currentSlideIndex: 9 }), null, null],
    ['empty deck', state({ activeSlides: [] }), null, null],
    ['black on screen', state({ outputMode: 'blank' }), null, null],
    ['no state', null, null, null],
  ] as const)('%s', (_name, s, shown, next) => {
    const r = shownSlides(s);
    expect([r.shown?.id ?? null, r.next?.id ?? null]).toEqual([shown, next]);
  });
});

describe('live status', () => {
  it.each([
    [state({ currentSlideIndex: 1 }), '2 / 3'],
    [state({ activeSlides: [] }), '1 / 0'],
    [state({ currentSlideIndex: -1, activeSlides: [] }), '0 / 0'],
    [state({ outputMode: 'logo' }), 'Logo on screen'],
    [state({ outputMode: 'blank' }), 'Black on screen'],
    [state({ outputMode: 'countdown' }), 'Countdown on screen'],
    [state({ outputMode: 'clear' }), 'Text cleared — background kept'],
    [null, 'Text cleared — background kept'],
  ])('%#: %s', (s, text) => {
    expect(liveStatus(s)).toBe(text);
  });
});

describe('stage summary', () => {
  it.each([
    ['no state', null, { liveTitle: null, headline: '—', next: null, notes: null }],
    ['a slide with notes', state({}), { liveTitle: 'Amazing Grace', headline: 'One · Two', next: 'Three', notes: 'Breathe' }],
    ['the last slide names the next row', state({ currentSlideIndex: 2 }), { liveTitle: 'Amazing Grace', headline: '', next: 'John 3:16', notes: null }],
    ['nothing live names the first row', state({ activeItemIndex: -1, currentSlideIndex: -1, activeSlides: [] }), { liveTitle: null, headline: 'Nothing live', next: 'Amazing Grace', notes: null }],
    ['the last row live', state({ activeItemIndex: 1, currentSlideIndex: 2 }), { liveTitle: 'John 3:16', headline: '', next: null, notes: null }],
    ['black', state({ outputMode: 'blank' }), { liveTitle: 'Amazing Grace', headline: 'Black on screen', next: 'John 3:16', notes: null }],
    ['logo', state({ outputMode: 'logo' }), expect.objectContaining({ headline: 'Logo on screen' })],
    ['clear', state({ outputMode: 'clear' }), expect.objectContaining({ headline: 'Nothing live' })],
    ['countdown', state({ outputMode: 'countdown' }), expect.objectContaining({ headline: 'Countdown on screen' })],
    ['live index past the end', state({ activeItemIndex: 7 }), expect.objectContaining({ liveTitle: null, next: 'Three' })],
  ])('%s', (_name, s, summary) => {
    expect(stageSummary(s)).toEqual(summary);
  });
});

describe('countdown line', () => {
  it.each([
    [7_200_000, false, 'Countdown — 120:00 remaining'],
    [61_001, true, 'Countdown — 01:02 remaining (on screen)'],
    [1, false, 'Countdown — 00:01 remaining'],
    [0, true, 'Countdown — finished (on screen)'],
    [-5000, false, 'Countdown — finished'],
  ])('%d ms, on screen %s', (ms, onScreen, text) => {
    expect(countdownLine(ms, onScreen)).toBe(text);
  });
});

describe('media fill button', () => {
  it.each([
    ['contain', 'contain', 'cover'],
    ['cover', 'fill', 'contain'],
    ['tile', 'fill', 'contain'],
    [undefined, 'fill', 'contain'],
  ])('%s', (fill, label, next) => {
    expect(fillButton(fill)).toMatchObject({ label, next });
  });
});

describe('drop target', () => {
  const rows = [row('a', 'A'), row('b', 'B'), row('c', 'C'), row('d', 'D')];
  it.each([
    ['d', 'a', 0],
    ['a', 'c', 2],
    ['b', 'b', null],
    ['b', null, null],
    ['b', 'gone', null],
  ])('%s over %s', (active, over, index) => {
    expect(dropTarget(rows, active, over)).toBe(index);
  });
});

describe('line-ups', () => {
  const list = [
    { id: '1', name: 'Easter Sunday', updatedAt: '2026-04-05T08:00:00Z' },
    { id: '2', name: 'Good Friday', updatedAt: '2026-04-03T08:00:00Z' },
    { id: '3', name: 'Sunday Evening', updatedAt: '2026-03-29T18:00:00Z' },
  ];
  it.each([
    ['', ['1', '2', '3']],
    ['  sunday ', ['1', '3']],
    ['FRI', ['2']],
    ['advent', []],
  ])('filter %j', (filter, ids) => {
    expect(filterLineups(list, filter).map((l) => l.id)).toEqual(ids);
  });

  it('dates in short month and day; a text that is no date shows nothing', () => {
    expect(shortDate('2026-04-05T08:00:00Z', 'en-US')).toBe('Apr 5');
    expect(shortDate('soon', 'en-US')).toBe('');
  });

  it('asks about the line-up by name', () => {
    expect(deleteQuestion('Easter')).toBe('Delete "Easter"? Its whole line-up goes with it — this cannot be undone.');
  });
});
