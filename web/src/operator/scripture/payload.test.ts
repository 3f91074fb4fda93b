import { describe, expect, it } from 'vitest';
import { referencePayload, versesPayload } from './payload';
import { toPassageRef } from './reference';
import { splitSnippet } from './snippet';
import { extendSelection, selectionToAdd, toggleVerse } from './verseSelection';

describe('referencePayload', () => {
  it.each([
    ['Jn 3:16', 0, [16, 16]],
    ['Jn 3:16', 36, [16, 16]],
    ['john 3', 36, [1, 36]],
    ['john 3', 0, [1, 1]],
    ['1 cor 13:4–7', 0, [4, 7]],
    ['psalm 23:6-1', 0, [6, 6]],
    ['john 3:0-5', 0, [1, 5]],
  ] as const)('%j with %i verses previewed adds %j', (text, previewCount, [start, end]) => {
    const ref = toPassageRef(text)!;
    expect(referencePayload(ref, 'WEB', previewCount, 'per-verse')).toEqual({
      translationId: 'WEB',
      bookId: ref.bookId,
      chapter: ref.chapter,
      verseStart: start,
      verseEnd: end,
      mode: 'per-verse',
    });
  });

  it('builds a verse range as given', () => {
    expect(versesPayload('', 'JHN', 11, [35, 35], 'auto')).toEqual({ translationId: '', bookId: 'JHN', chapter: 11, verseStart: 35, verseEnd: 35, mode: 'auto' });
  });
});

describe('splitSnippet', () => {
  it.each([
    ['plain text', [{ text: 'plain text', hit: false }]],
    ['«Jesus» «wept».', [{ text: 'Jesus', hit: true }, { text: ' ', hit: false }, { text: 'wept', hit: true }, { text: '.', hit: false }]],
    ['…and «love» one…', [{ text: '…and ', hit: false }, { text: 'love', hit: true }, { text: ' one…', hit: false }]],
    ['«a»«b»', [{ text: 'a', hit: true }, { text: 'b', hit: true }]],
    ['open «to the end', [{ text: 'open ', hit: false }, { text: 'to the end', hit: true }]],
    ['stray » and «« doubled »»', [{ text: 'stray  and ', hit: false }, { text: ' doubled ', hit: true }]],
    ['<b>not markup</b>', [{ text: '<b>not markup</b>', hit: false }]],
    ['', []],
  ])('%j', (snippet, pieces) => {
    expect(splitSnippet(snippet)).toEqual(pieces);
  });
});

describe('verse selection', () => {
  const set = (...v: number[]) => new Set(v);
  it.each([
    ['toggle on', toggleVerse(set(3), 7), [3, 7]],
    ['toggle off', toggleVerse(set(3, 7), 3), [7]],
    ['shift-click with nothing selected is a click', extendSelection(set(), 5), [5]],
    ['shift-click after the selection', extendSelection(set(3), 7), [3, 4, 5, 6, 7]],
    ['shift-click before it', extendSelection(set(5, 9), 2), [2, 3, 4, 5, 6, 7, 8, 9]],
    ['shift-click inside removes nothing', extendSelection(set(2, 8), 5), [2, 3, 4, 5, 6, 7, 8]],
    ['shift-click on a selected verse', extendSelection(set(4), 4), [4]],
  ])('%s', (_name, result, verses) => {
    expect([...result].sort((a, b) => a - b)).toEqual(verses);
  });

  it.each([
    [set(), [1], [1, 1]],
    [set(7, 3), [3, 7], [3, 7]],
    [set(12), [12], [12, 12]],
  ])('adding %j selects %j and takes %j', (selection, selected, range) => {
    const add = selectionToAdd(selection);
    expect([[...add.selection].sort((a, b) => a - b), add.range]).toEqual([selected, range]);
  });
});
