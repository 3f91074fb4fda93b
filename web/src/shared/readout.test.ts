import { describe, expect, it } from 'vitest';
import { readout, typeIcon } from './readout';
import type { LiveState } from './types';

function state(extra: Partial<LiveState>): LiveState {
  return {
    rev: 1, scheduleId: 'c',
    schedule: [
      { id: 'a', position: 0, type: 'song', title: 'Amazing Grace', slideCount: 3 },
      { id: 'b', position: 1, type: 'scripture', title: 'John 3:16', slideCount: 1 },
    ],
    activeItemIndex: 0, currentSlideIndex: 0, outputMode: 'slide',
    activeSlides: [
      { id: 's1', lines: ['Amazing grace', 'how sweet'], label: 'Verse 1', notes: 'Soft start' },
      { id: 's2', lines: [] },
      { id: 's3', lines: ['Last line'] },
    ],
    previewSlides: [], previewItemIndex: -1, logoUrl: null, stageMessage: null, banner: null,
    clock: { enabled: false, position: 'bottom-right' }, countdown: null, ...extra,
  };
}

describe('readout', () => {
  it('waits without state and shows an operator message over everything', () => {
    expect(readout(null)).toEqual({ kind: 'waiting' });
    expect(readout(state({ stageMessage: 'Two minutes', outputMode: 'logo' }))).toEqual({ kind: 'message', message: 'Two minutes' });
    expect(readout(state({ stageMessage: '' })).kind).toBe('live');
  });

  it('shows the live slide with label, position, next slide and notes', () => {
    expect(readout(state({}))).toEqual({
      kind: 'live',
      modeNote: null,
      slide: { label: 'Verse 1', text: 'Amazing grace\nhow sweet', position: '1 / 3' },
      next: { text: '—', end: false },
      notes: 'Soft start',
      schedule: [
        { number: 1, icon: '♪', title: 'Amazing Grace', live: true },
        { number: 2, icon: '📖', title: 'John 3:16', live: false },
      ],
    });
  });

  it.each([
    ['next slide lines', { currentSlideIndex: 1 }, { text: 'Last line', end: false }],
    ['next schedule row after the last slide', { currentSlideIndex: 2 }, { text: '📖 John 3:16', end: false }],
    ['end of the schedule', { activeItemIndex: 1, currentSlideIndex: 2 }, { text: 'End of the schedule', end: true }],
  ])('NEXT shows the %s', (_n, extra, next) => {
    expect(readout(state(extra))).toMatchObject({ next });
  });

  it('shows a single blank for a slide without lines', () => {
    expect(readout(state({ currentSlideIndex: 1 }))).toMatchObject({ slide: { text: ' ', label: null, position: '2 / 3' }, notes: null });
  });

  it.each([
    ['blank', 'BLACK', 'The projector is black'],
    ['logo', 'LOGO', 'Church logo on screen'],
    ['clear', 'CLEAR', 'Nothing is being projected'],
    ['countdown', 'COUNTDOWN', 'Countdown is on the projector'],
  ])('%s mode shows its note and nothing showing', (mode, title, sub) => {
    expect(readout(state({ outputMode: mode }))).toMatchObject({ modeNote: { title, sub }, slide: null, next: null, notes: null });
  });

  it.each([
    ['no live item', { activeItemIndex: -1 }],
    ['a live item index past the schedule', { activeItemIndex: 5 }],
    ['a slide index past the deck', { currentSlideIndex: 3 }],
    ['no slide', { currentSlideIndex: -1 }],
  ])('shows nothing live with %s', (_n, extra) => {
    const r = readout(state(extra));
    expect(r).toMatchObject({ modeNote: null, slide: null, next: null, notes: null });
  });

  it('marks no row live when nothing is live, and icons fall back to a bullet', () => {
    const r = readout(state({ activeItemIndex: -1, schedule: [{ id: 'x', position: 0, type: 'video', title: 'Clip', slideCount: 1 }] }));
    expect(r).toMatchObject({ schedule: [{ number: 1, icon: '•', title: 'Clip', live: false }] });
    expect(['song', 'scripture', 'sermon', 'announcement', 'media', 'other'].map(typeIcon)).toEqual(['♪', '📖', '🗣', '📣', '▶', '•']);
  });
});
