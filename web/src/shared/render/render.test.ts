import { describe, expect, it } from 'vitest';
import { countdownParts } from './countdown';
import { fitFontSize } from './fit';
import { clockStyle, cornerTextStyle, referenceStyle } from './placement';
import { countdownTheme, cssUrl, DEFAULT_RENDER_THEME } from './theme';
import type { CountdownConfig, Slide } from '../types';

describe('countdownParts', () => {
  it.each([
    // remaining ms, duration s, text, finished, progress
    [6000_000, 6000, '100:00', false, 0],
    [90_000, 90, '01:30', false, 0],
    [89_001, 90, '01:30', false, 0],
    [89_000, 90, '01:29', false, 1 - 89 / 90],
    [1, 90, '00:01', false, 1 - 1 / 90],
    [0, 90, '00:00', true, 1],
    [-5_000, 90, '00:00', true, 1],
    [30_000, 0, '00:30', false, 1],
    [600_000, 300, '10:00', false, 0],
  ])('%d ms of %d s shows %s', (ms, duration, text, finished, progress) => {
    const p = countdownParts(ms, duration);
    expect(p.text).toBe(text);
    expect(p.finished).toBe(finished);
    expect(p.progress).toBeCloseTo(progress, 9);
  });
});

describe('fitFontSize', () => {
  // A text whose size grows linearly with the font: lineCount lines of 1.35 em and
  // a widest line of `em` em.
  const text = (lines: number, em: number) => (px: number) => ({ scrollHeight: lines * 1.35 * px, scrollWidth: em * px });

  it.each([
    // lines, widest em, box H, box W, factor, expected size
    [1, 5, 1080, 1920, 9, 97.2], // capped at 9 % of the height
    [4, 20, 1080, 1920, 9, 96], // width limits: 1920 / 20
    [12, 10, 1080, 1920, 9, 1080 / (12 * 1.35)], // height limits
    [1, 5, 1080, 1920, 42, 384], // width limits before the cap
    [1, 3, 1080, 1920, 42, 1080 * 0.42],
  ])('%d lines, %d em wide in %dx%d at factor %d fit at %f px', (lines, em, h, w, factor, expected) => {
    const size = fitFontSize(text(lines, em), h, w, factor);
    expect(size).toBeLessThanOrEqual(expected + 1e-9);
    expect(size).toBeGreaterThan(expected - Math.max(0.02, ((h * factor) / 100) * 0.001) - 1e-9);
  });

  it('stays at 1 px when nothing fits and searches even when the cap is below 1', () => {
    expect(fitFontSize(text(1, 10_000), 100, 100, 9)).toBe(1);
    let tries = 0;
    const size = fitFontSize((px) => (tries++, { scrollHeight: px, scrollWidth: px }), 10, 10, 5);
    expect(size).toBeGreaterThanOrEqual(0.5);
    expect(size).toBeLessThan(1);
    expect(tries).toBeGreaterThan(0);
  });

  it('tries one size for a text that fits at the cap, the size the full search would find', () => {
    let tries = 0;
    const atCap = fitFontSize((px) => (tries++, text(1, 5)(px)), 1080, 1920, 9);
    expect(tries).toBe(1);
    // The full search, forced by refusing the first try, lands on that same size.
    let first = true;
    const searched = fitFontSize((px) => (first ? ((first = false), { scrollHeight: 1e9, scrollWidth: 0 }) : text(1, 5)(px)), 1080, 1920, 9);
    expect(searched).toBe(atCap);
    expect(atCap).toBeLessThanOrEqual(97.2);
    expect(atCap).toBeGreaterThan(97.2 - 0.0972);
  });

  it('never tries more than 24 sizes', () => {
    let tries = 0;
    fitFontSize((px) => (tries++, { scrollHeight: px * Math.PI, scrollWidth: 0 }), 1e9, 1e9, 100);
    expect(tries).toBeLessThanOrEqual(24);
  });
});

describe('referenceStyle', () => {
  const theme = (refPosition: string, refFontSizePercent = 100) => ({ ...DEFAULT_RENDER_THEME, refPosition, refFontSizePercent });
  it.each([
    ['bottom-right', { right: '4.5%', bottom: '9%' }],
    ['bottom-left', { left: '4.5%', bottom: '9%' }],
    ['top-left', { left: '4.5%', top: '4.5%' }],
    ['top-center', { left: '50%', top: '4.5%', transform: 'translateX(-50%)' }],
    ['center-left', { left: '4.5%', top: '50%', transform: 'translateY(-50%)' }],
    ['center', { left: '50%', top: '50%', transform: 'translateX(-50%) translateY(-50%)' }],
    ['bottom-center', { left: '50%', bottom: '9%', transform: 'translateX(-50%)' }],
  ])('%s', (pos, expected) => {
    const s = referenceStyle(theme(pos));
    expect(s).toMatchObject(expected);
    expect(s.transform).toBe((expected as { transform?: string }).transform);
    for (const side of ['left', 'right', 'top', 'bottom'] as const) {
      if (!(side in expected)) expect(s[side]).toBeUndefined();
    }
  });

  it('scales with refFontSizePercent and copies the theme font', () => {
    const s = referenceStyle({ ...theme('bottom-right', 150), textShadow: null, fontFamily: 'Georgia, serif' });
    expect(s).toMatchObject({ fontSize: `${4.8}cqh`, fontFamily: 'Georgia, serif', fontWeight: 500, opacity: 0.72, textShadow: 'none', zIndex: 20, whiteSpace: 'nowrap' });
  });
});

describe('cornerTextStyle', () => {
  it.each([
    ['left', { left: '1.5%', bottom: '2%' }],
    ['right', { right: '1.5%', bottom: '2%' }],
  ] as const)('%s', (side, expected) => {
    const s = cornerTextStyle({ ...DEFAULT_RENDER_THEME, textColor: '#FFEEDD' }, side);
    expect(s).toMatchObject({ ...expected, fontSize: '2.2cqh', fontWeight: 400, opacity: 0.6, color: '#FFEEDD', textShadow: DEFAULT_RENDER_THEME.textShadow });
    expect(s[side === 'left' ? 'right' : 'left']).toBeUndefined();
  });
});

describe('clockStyle', () => {
  const slide = (extra: Partial<Slide>): Slide => ({ id: 's', lines: ['x'], ...extra });
  it.each([
    ['bottom-right', null, { right: '4.5%', bottom: '9%' }],
    ['bottom-right', slide({ reference: 'John 3:16' }), { right: '4.5%', bottom: '16%' }],
    ['bottom-left', slide({ reference: 'John 3:16' }), { left: '4.5%', bottom: '9%' }],
    ['bottom-left', slide({ bottomLeftText: 'CCLI 1' }), { left: '4.5%', bottom: '16%' }],
    ['bottom-right', slide({ bottomLeftText: 'CCLI 1' }), { right: '4.5%', bottom: '9%' }],
    ['bottom-right', slide({ bottomRightText: '© 2020' }), { right: '4.5%', bottom: '16%' }],
    ['top-left', slide({ reference: 'Ps 23', theme: { ...DEFAULT_RENDER_THEME, refPosition: 'top-left' } }), { left: '4.5%', top: '11%' }],
    ['top-right', slide({ reference: 'Ps 23' }), { right: '4.5%', top: '4.5%' }],
  ])('%s with %j', (position, live, expected) => {
    expect(clockStyle({ enabled: true, position }, live)).toMatchObject(expected);
  });
});

describe('countdownTheme and cssUrl', () => {
  const config: CountdownConfig = {
    label: 'Service starts in', finishedMessage: 'Welcome', durationSeconds: 300, bgMediaId: 'seed-bg-1',
    bgMediaType: 'image', bgFill: 'contain', bgColor: '#102030', textColor: '#fff', showProgressRing: true,
  };
  it('takes the background from the config and keeps font and transition of the base', () => {
    const t = countdownTheme(config, DEFAULT_RENDER_THEME);
    expect(t).toMatchObject({
      bgColor: '#102030', bgFill: 'contain', bgMediaType: 'image',
      bgMediaUrl: 'http://127.0.0.1:4319/media/seed-bg-1',
      bgThumbnailUrl: 'http://127.0.0.1:4319/media/thumbnails/seed-bg-1',
      fontFamily: DEFAULT_RENDER_THEME.fontFamily, transitionType: 'fade', transitionMs: 250,
    });
    expect(countdownTheme({ ...config, bgMediaId: null }, DEFAULT_RENDER_THEME)).toMatchObject({ bgMediaUrl: null, bgThumbnailUrl: null });
  });

  it.each([
    ['http://127.0.0.1:4319/media/a b', 'url("http://127.0.0.1:4319/media/a b")'],
    ['x") , url("evil', 'url("x\\") , url(\\"evil")'],
    ['a\\b\nc', 'url("a\\\\b\\a c")'],
  ])('quotes %j', (url, css) => {
    expect(cssUrl(url)).toBe(css);
  });
});
