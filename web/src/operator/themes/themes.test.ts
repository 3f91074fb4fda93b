import { describe, expect, it } from 'vitest';
import { chipTitle, nextDefault, NO_DEFAULTS } from './defaultChips';
import { backgroundPatch, colorInputValue, fillOptions, speedLabel, withCurrent, type MediaFile } from './editorChoices';
import { themeTemplates, templateDraft } from './templates';
import { backgroundKey, canSave, draftFromTheme, sameDraft, saveInput, toRenderTheme, type StoredTheme } from './themeDraft';

const STORED: StoredTheme = {
  id: 'th-1', name: 'Evening', fontFamily: 'Georgia, serif', fontSizePercent: 110, fontWeight: '600', textColor: '#F3EDE2',
  textShadow: null, bgColor: '#232323', bgMediaId: null, bgMediaType: null, bgFill: 'contain', hAlign: 'left',
  vAlign: 'top', paddingPercent: 6.5, refPosition: 'top-center', refFontSizePercent: 120, transitionType: 'zoom',
  transitionMs: 700, isBuiltin: true,
};

const RENDERED = {
  id: 'th-1', name: 'Evening', fontFamily: 'Georgia, serif', fontSizePercent: 110, fontWeight: '600', textColor: '#F3EDE2',
  bgColor: '#232323', bgFill: 'contain', hAlign: 'left', vAlign: 'top', paddingPercent: 6.5, refPosition: 'top-center',
  refFontSizePercent: 120, transitionType: 'zoom', transitionMs: 700,
};

describe('toRenderTheme', () => {
  const optionalAbsent = { ...STORED } as Partial<StoredTheme>;
  delete optionalAbsent.textShadow;
  delete optionalAbsent.bgMediaId;
  delete optionalAbsent.bgMediaType;
  delete optionalAbsent.isBuiltin;

  it.each([
    ['every optional field absent', optionalAbsent, { textShadow: null, bgMediaUrl: null, bgThumbnailUrl: null, bgMediaType: null }],
    ['no background file: a stray media type is dropped', { ...STORED, bgMediaType: 'image' }, { textShadow: null, bgMediaUrl: null, bgThumbnailUrl: null, bgMediaType: null }],
    ['an empty media identifier counts as none', { ...STORED, bgMediaId: '', bgMediaType: 'image' }, { textShadow: null, bgMediaUrl: null, bgThumbnailUrl: null, bgMediaType: null }],
    [
      'a video background',
      { ...STORED, bgMediaId: 'a1b2', bgMediaType: 'video' },
      { textShadow: null, bgMediaUrl: 'http://127.0.0.1:4319/media/a1b2', bgThumbnailUrl: 'http://127.0.0.1:4319/media/thumbnails/a1b2', bgMediaType: 'video' },
    ],
    [
      'a shadow and an image',
      { ...STORED, textShadow: '0 2px 12px rgba(0,0,0,0.9)', bgMediaId: 'bg-dawn', bgMediaType: 'image' },
      { textShadow: '0 2px 12px rgba(0,0,0,0.9)', bgMediaUrl: 'http://127.0.0.1:4319/media/bg-dawn', bgThumbnailUrl: 'http://127.0.0.1:4319/media/thumbnails/bg-dawn', bgMediaType: 'image' },
    ],
    [
      'an identifier that would leave the media path stays inside it',
      { ...STORED, bgMediaId: '../x?y#z', bgMediaType: 'image' },
      { textShadow: null, bgMediaUrl: 'http://127.0.0.1:4319/media/..%2Fx%3Fy%23z', bgThumbnailUrl: 'http://127.0.0.1:4319/media/thumbnails/..%2Fx%3Fy%23z', bgMediaType: 'image' },
    ],
  ])('%s', (_name, theme, media) => {
    expect(toRenderTheme(theme as StoredTheme)).toStrictEqual({ ...RENDERED, ...media });
  });

  it('keys the preview background by file, type and fill, or by colour without a file', () => {
    expect(backgroundKey(toRenderTheme({ ...STORED, bgMediaId: 'v1', bgMediaType: 'video' }))).toBe('http://127.0.0.1:4319/media/v1:video:contain');
    expect(backgroundKey(toRenderTheme(STORED))).toBe('color:#232323');
  });
});

describe('the draft', () => {
  it('copies the stored theme without isBuiltin and saves a new one with an empty identifier', () => {
    const { isBuiltin: _builtin, ...values } = STORED;
    const draft = draftFromTheme(STORED);
    expect(draft).toStrictEqual(values);
    expect(saveInput(draft)).toMatchObject({ id: 'th-1', isBuiltin: false });
    expect(saveInput({ ...draft, id: null })).toMatchObject({ id: '', isBuiltin: false, name: 'Evening' });
  });

  it('is unchanged until a field differs', () => {
    const draft = draftFromTheme(STORED);
    expect(sameDraft(draft, { ...draft })).toBe(true);
    expect(sameDraft(draft, { ...draft, transitionMs: 750 })).toBe(false);
    expect(sameDraft(draft, { ...draft, textShadow: '0 0 2px black' })).toBe(false);
  });

  it.each([
    ['', false],
    ['   \t', false],
    [' Warm ', true],
    ['x', true],
  ])('name %j can be saved: %s', (name, ok) => {
    expect(canSave(name)).toBe(ok);
  });
});

describe('templates', () => {
  it('gives six templates in order with the shared values and no identifier', () => {
    expect(themeTemplates.map((t) => t.label)).toEqual(['Classic', 'Warm', 'Bright', 'Sunset', 'Serene', 'Elegant']);
    expect(templateDraft(themeTemplates[1])).toStrictEqual({
      id: null, name: 'Warm — Gold on Deep Blue', fontFamily: 'Inter, system-ui, sans-serif', fontSizePercent: 100,
      fontWeight: '700', textColor: '#F5D67B', textShadow: '0 2px 12px rgba(0,0,0,0.9)', bgColor: '#0B1B3A', bgMediaId: null,
      bgMediaType: null, bgFill: 'cover', hAlign: 'center', vAlign: 'center', paddingPercent: 8, refPosition: 'bottom-right',
      refFontSizePercent: 100, transitionType: 'fade', transitionMs: 300,
    });
    const bright = themeTemplates[2].values;
    const elegant = themeTemplates[5].values;
    expect([bright.textShadow, bright.textColor, bright.bgColor]).toEqual([null, '#1A1A1A', '#FFFFFF']);
    expect([elegant.fontFamily, elegant.fontWeight, elegant.paddingPercent, elegant.name]).toEqual(['Georgia, serif', '500', 10, 'Elegant — Ivory Serif on Charcoal']);
  });
});

describe('editor choices', () => {
  it.each([
    [100, 'Speed · 100ms (fast)'],
    [300, 'Speed · 300ms (fast)'],
    [350, 'Speed · 350ms'],
    [600, 'Speed · 600ms'],
    [850, 'Speed · 850ms'],
    [900, 'Speed · 900ms (slow)'],
    [1500, 'Speed · 1500ms (slow)'],
  ])('speed %i reads %j', (ms, label) => {
    expect(speedLabel(ms)).toBe(label);
  });

  const image: MediaFile = { id: 'img', fileName: 'a.png', mediaType: 'image', hasThumbnail: true };
  const video: MediaFile = { id: 'vid', fileName: 'b.mp4', mediaType: 'video', hasThumbnail: false };
  const draft = templateDraft(themeTemplates[0]);

  it.each([
    ['an image keeps tile', { ...draft, bgFill: 'tile' }, image, { bgMediaId: 'img', bgMediaType: 'image', bgFill: 'tile' }],
    ['a video turns tile into cover', { ...draft, bgFill: 'tile' }, video, { bgMediaId: 'vid', bgMediaType: 'video', bgFill: 'cover' }],
    ['a video keeps contain', { ...draft, bgFill: 'contain' }, video, { bgMediaId: 'vid', bgMediaType: 'video', bgFill: 'contain' }],
    ['None clears the file and keeps the fill', { ...draft, bgMediaId: 'img', bgMediaType: 'image', bgFill: 'tile' }, null, { bgMediaId: null, bgMediaType: null, bgFill: 'tile' }],
  ])('picking a background: %s', (_name, before, file, patch) => {
    expect(backgroundPatch(before, file)).toStrictEqual(patch);
  });

  it('offers Tile only for an image, and a stored value no option names as itself', () => {
    expect(fillOptions('image').map((o) => o.label)).toEqual(['Fill (cover)', 'Fit (contain)', 'Tile']);
    expect(fillOptions('video').map((o) => o.value)).toEqual(['cover', 'contain']);
    expect(withCurrent(fillOptions('video'), 'tile')[0]).toEqual({ label: 'tile', value: 'tile' });
    expect(withCurrent(fillOptions('video'), 'cover')).toHaveLength(2);
  });

  it.each([
    ['#F5D67B', '#f5d67b'],
    ['#abc', '#aabbcc'],
    [' #FFFFFF ', '#ffffff'],
    ['white', '#000000'],
    ['rgba(0,0,0,0.5)', '#000000'],
  ])('colour %j shows in the colour input as %j', (color, shown) => {
    expect(colorInputValue(color)).toBe(shown);
  });
});

describe('default chips', () => {
  it('sets a theme, and a second click on its own default clears it', () => {
    const defaults = { ...NO_DEFAULTS, song: 'th-1' };
    expect(nextDefault(defaults, 'song', 'th-1')).toBeNull();
    expect(nextDefault(defaults, 'song', 'th-2')).toBe('th-2');
    expect(nextDefault(defaults, 'scripture', 'th-1')).toBe('th-1');
    expect(chipTitle('Songs')).toBe('Set as the default theme for songs');
  });
});
