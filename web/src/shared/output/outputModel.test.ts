import { describe, expect, it } from 'vitest';
import { DEFAULT_RENDER_THEME } from '../render/theme';
import type { LiveState, RenderTheme } from '../types';
import { outputModel } from './outputModel';

const imageTheme: RenderTheme = { ...DEFAULT_RENDER_THEME, id: 't', bgMediaUrl: 'http://127.0.0.1:4319/media/bg', bgMediaType: 'image', bgFill: 'cover' };

function state(extra: Partial<LiveState>): LiveState {
  return {
    rev: 1, scheduleId: 'c', schedule: [], activeItemIndex: 0, currentSlideIndex: 0, outputMode: 'slide',
    activeSlides: [
      { id: 's1', lines: ['a'], theme: imageTheme },
      { id: 's2', lines: ['b'], theme: imageTheme, bgHasAudio: true },
    ],
    previewSlides: [], previewItemIndex: -1, logoUrl: null, stageMessage: null, banner: null,
    clock: { enabled: false, position: 'bottom-right' }, countdown: null, ...extra,
  };
}

const countdown = {
  config: { label: null, finishedMessage: null, durationSeconds: 60, bgMediaId: null, bgMediaType: null, bgFill: 'cover', bgColor: '#112233', textColor: '#fff', showProgressRing: true },
  targetAt: '2026-03-01T09:30:05.120Z',
};

describe('outputModel', () => {
  it.each([
    ['no state', null, 'black', 'none', 'color:#000000', true],
    ['a slide', state({}), 'slide', 'slide:s1', 'http://127.0.0.1:4319/media/bg:image:cover', true],
    ['a slide with sound', state({ currentSlideIndex: 1 }), 'slide', 'slide:s2', 'http://127.0.0.1:4319/media/bg:image:cover', false],
    ['clear keeps sound', state({ currentSlideIndex: 1, outputMode: 'clear' }), 'clear', 'clear:s2', 'http://127.0.0.1:4319/media/bg:image:cover', false],
    ['blank mutes', state({ currentSlideIndex: 1, outputMode: 'blank' }), 'black', 'blank', 'http://127.0.0.1:4319/media/bg:image:cover', true],
    ['logo without url', state({ outputMode: 'logo' }), 'logo', 'logo:none', 'http://127.0.0.1:4319/media/bg:image:cover', true],
    ['logo with url', state({ outputMode: 'logo', logoUrl: 'http://127.0.0.1:4319/media/logo' }), 'logo', 'logo:http://127.0.0.1:4319/media/logo', 'http://127.0.0.1:4319/media/bg:image:cover', true],
    ['countdown', state({ outputMode: 'countdown', countdown }), 'countdown', 'countdown:2026-03-01T09:30:05.120Z', 'color:#112233', true],
    ['countdown without one', state({ outputMode: 'countdown' }), 'slide', 'countdown:none', 'http://127.0.0.1:4319/media/bg:image:cover', true],
    ['nothing live', state({ currentSlideIndex: -1, activeItemIndex: -1 }), 'slide', 'slide:none', 'color:#000000', true],
    ['index past the deck', state({ currentSlideIndex: 7 }), 'slide', 'slide:none', 'color:#000000', true],
  ] as const)('%s', (_name, s, content, contentKey, bgKey, muted) => {
    const m = outputModel(s);
    expect(m).toMatchObject({ content, contentKey, backgroundKey: bgKey, muted });
  });

  it('keeps the background key across slides of one theme and uses the default theme without one', () => {
    expect(outputModel(state({})).backgroundKey).toBe(outputModel(state({ currentSlideIndex: 1 })).backgroundKey);
    const bare = state({ activeSlides: [{ id: 'x', lines: [] }] });
    expect(outputModel(bare).theme).toEqual(DEFAULT_RENDER_THEME);
  });
});
