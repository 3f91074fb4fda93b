import { describe, expect, it } from 'vitest';
import { hasSpeakerNotes, joinSermonSlides, splitSermonText } from './sermonText';
import { draftFromPresentation, newSermonDraft, sermonInput, slidesToSave, type SermonDraft } from './sermonDraft';
import type { Presentation } from './presentation';

const texts = (t: string) => splitSermonText(t).map((s) => s.text);

describe('splitSermonText', () => {
  it.each([
    ['a line of blanks between two lines', 'a\n  \nb', ['a', 'b']],
    ['a line of a tab', 'a\n\t\nb', ['a', 'b']],
    ['no line between', 'a\nb', ['a\nb']],
    ['several empty lines', 'a\n\n\n\nb', ['a', 'b']],
    ['line feeds at the ends', '\n\na\n\n', ['a']],
    ['blanks inside a slide stay', '  a  \n b', ['  a  \n b']],
    ['only blank lines', '\n  \n\n', ['']],
    ['empty', '', ['']],
    ['blanks only, no line feed', '   ', ['']],
  ])('%s', (_name, text, expected) => {
    expect(texts(text)).toEqual(expected);
  });

  it('gives slides without notes', () => {
    expect(splitSermonText('a\n\nb')).toEqual([
      { text: 'a', notes: '' },
      { text: 'b', notes: '' },
    ]);
  });
});

describe('joinSermonSlides and hasSpeakerNotes', () => {
  it.each([
    [['one']],
    [['one', 'two']],
    [['two\nlines', ' indented', 'last ']],
  ])('splitting the joined text gives the slides back: %j', (slides) => {
    const joined = joinSermonSlides(slides.map((text) => ({ text, notes: 'n' })));
    expect(texts(joined)).toEqual(slides);
  });

  it('joins with one blank line', () => {
    expect(joinSermonSlides([{ text: 'a', notes: '' }, { text: 'b\nc', notes: '' }])).toBe('a\n\nb\nc');
  });

  it.each([
    ['no notes', ['', ''], false],
    ['blanks and line feeds only', [' \n\t', ''], false],
    ['a note on one slide', ['', 'x'], true],
  ] as const)('%s', (_name, notes, expected) => {
    expect(hasSpeakerNotes(notes.map((n) => ({ text: 't', notes: n })))).toBe(expected);
  });
});

const stored = (payload: string, extra: Partial<Presentation> = {}): Presentation => ({
  id: 'p1', type: 'sermon', title: 'Grace', themeId: 'th-1', folderId: 'f1', payload,
  createdAt: '2026-01-01T00:00:00Z', updatedAt: '2026-01-01T00:00:00Z', ...extra,
});

describe('opening a stored sermon', () => {
  it.each([
    ['not JSON', 'not json{'],
    ['JSON null', 'null'],
    ['an array', '[1,2]'],
    ['slides not a list', '{"slides":{"lines":["x"]}}'],
    ['an empty slide list', '{"slides":[]}'],
  ])('a payload that is %s gives one empty slide in text mode', (_name, payload) => {
    const d = draftFromPresentation(stored(payload));
    expect(d).toEqual({ title: 'Grace', themeId: 'th-1', slides: [{ text: '', notes: '' }], mode: 'text', content: '' });
  });

  it('reads lines and notes; notes open it in slides mode', () => {
    const payload = JSON.stringify({ slides: [{ lines: ['a', 'b'], notes: null }, { notes: 'watch time' }, { lines: [' c '], notes: 7 }] });
    const d = draftFromPresentation(stored(payload));
    expect(d.slides).toEqual([
      { text: 'a\nb', notes: '' },
      { text: '', notes: 'watch time' },
      { text: ' c ', notes: '' },
    ]);
    expect(d.mode).toBe('slides');
    expect(d.content).toBe('a\nb\n\n\n\n c ');
  });

  it('opens a sermon without notes in text mode with its slides joined', () => {
    const d = draftFromPresentation(stored('{"slides":[{"lines":["a"],"notes":"  "},{"lines":["b"],"notes":null}]}', { themeId: null }));
    expect([d.mode, d.content, d.themeId]).toEqual(['text', 'a\n\nb', null]);
  });
});

describe('what a save sends', () => {
  const draft = (extra: Partial<SermonDraft>): SermonDraft => ({ ...newSermonDraft(), title: 'T', ...extra });

  it('text mode: lines as typed, empty lines kept inside a slide, never notes', () => {
    const d = draft({ content: ' one \n\n two\n  three', slides: [{ text: 'x', notes: 'dropped' }] });
    expect(slidesToSave(d)).toEqual([{ lines: [' one '] }, { lines: [' two', '  three'] }]);
  });

  it('slides mode: notes only when not blank; an empty slide is one empty line', () => {
    const d = draft({ mode: 'slides', slides: [{ text: 'a\n\nb', notes: 'n ' }, { text: '', notes: '  ' }] });
    expect(slidesToSave(d)).toEqual([{ lines: ['a', '', 'b'], notes: 'n ' }, { lines: [''] }]);
  });

  it.each([
    ['a new sermon: folder, no id', { id: null, folderId: 'f1' }, { title: ' T ', themeId: null, folderId: 'f1' }],
    ['a new sermon at the top level', { id: null, folderId: null }, { title: ' T ', themeId: null, folderId: null }],
    ['a new sermon saved once: its id and folder', { id: 's1', folderId: 'f1' }, { id: 's1', title: ' T ', themeId: null, folderId: 'f1' }],
    ['a stored sermon: no folder key', { id: 's1' }, { id: 's1', title: ' T ', themeId: null }],
  ])('%s', (_name, target, expected) => {
    const input = sermonInput(draft({ title: ' T ', content: 'x' }), target);
    // Strict: a key left out must be absent, not undefined.
    expect(input).toStrictEqual({ ...expected, slides: [{ lines: ['x'] }] });
  });
});
