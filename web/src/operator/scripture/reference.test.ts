import { describe, expect, it } from 'vitest';
import { BOOK_ALIASES } from './aliases';
import { BIBLE_BOOKS, LOCAL_BOOK_NAMES, localNamesFor } from './books';
import { formatReference, formatShortReference, isSearchMode, parseReference, superscript, toPassageRef, verseLine } from './reference';

describe('book tables', () => {
  it('holds 66 books in canon order, every alias once, each naming a book', () => {
    expect(BIBLE_BOOKS).toHaveLength(66);
    expect([BIBLE_BOOKS[0].id, BIBLE_BOOKS[38].id, BIBLE_BOOKS[39].id, BIBLE_BOOKS[65].id]).toEqual(['GEN', 'MAL', 'MAT', 'REV']);
    expect(BOOK_ALIASES.size).toBe(288);
    const ids = new Set(BIBLE_BOOKS.map((b) => b.id));
    for (const [alias, id] of BOOK_ALIASES) {
      expect(alias).toMatch(/^[a-z0-9]+$/);
      expect(ids.has(id)).toBe(true);
    }
    expect(Object.keys(LOCAL_BOOK_NAMES).sort()).toEqual([...ids].sort());
    expect([...BOOK_ALIASES.keys()].slice(-3)).toEqual(['3juan', 'judas', 'pahayag']);
  });

  it.each([
    ['ADB1905', true],
    ['OASD', true],
    ['WEB', false],
    ['adb1905', false],
    [null, false],
  ] as const)('local names for %s: %s', (id, has) => {
    expect(localNamesFor(id) === LOCAL_BOOK_NAMES).toBe(has);
  });
});

describe('parseReference', () => {
  it.each([
    ['Jn 3:16', 'JHN', 3, 16, null, 'verse'],
    ['JN 3:16', 'JHN', 3, 16, null, 'verse'],
    ['  john 3  ', 'JHN', 3, null, null, 'chapter'],
    ['1 cor 13:4–7', '1CO', 13, 4, 7, 'verse'],
    ['1cor13.4-7', '1CO', 13, 4, 7, 'verse'],
    ['1 Cor. 13 : 4 - 7', '1CO', 13, 4, 7, 'verse'],
    ['psalm 23:6-1', 'PSA', 23, 6, 1, 'verse'],
    ['i john 1:9', '1JN', 1, 9, null, 'verse'],
    ['iii john 1', '3JN', 1, null, null, 'chapter'],
    ['3', '3JN', null, null, null, 'book'],
    ['john', 'JHN', null, null, null, 'book'],
    ['mga hukom 2', 'JDG', 2, null, null, 'chapter'],
    ['Awit ng mga Awit 1:1', 'SNG', 1, 1, null, 'verse'],
    ['juan 3:16', 'JHN', 3, 16, null, 'verse'],
    ['song of solomon 2', 'SNG', 2, null, null, 'chapter'],
    ['rev 22:21', 'REV', 22, 21, null, 'verse'],
  ] as const)('%j → %s %s:%s-%s (%s)', (text, bookId, chapter, verse, verseEnd, stage) => {
    const p = parseReference(text);
    expect({ bookId: p.bookId, chapter: p.chapter, verse: p.verse, verseEnd: p.verseEnd, stage: p.stage, suggestions: p.bookSuggestions }).toEqual({
      bookId,
      chapter,
      verse,
      verseEnd,
      stage,
      suggestions: [],
    });
  });

  it.each([
    ['', 'empty'],
    ['   ', 'empty'],
    ['John 3:16a', 'no letter may follow the numbers'],
    ['John 3 16', 'a blank is no separator'],
    ['John 3:1234', 'four digits'],
    ['Jöhn 3', 'a letter outside a to z'],
    ["God's love", 'an apostrophe'],
    ['John 3:16-', 'a range without its end'],
    ['4 john', 'a leading 4'],
  ])('%j gives nothing (%s)', (text) => {
    expect(parseReference(text)).toEqual({ bookId: null, chapter: null, verse: null, verseEnd: null, stage: 'empty', bookSuggestions: [], bookToken: '' });
    expect(toPassageRef(text)).toBeNull();
  });

  it('suggests books by English name in canon order, then by alias in alias order', () => {
    const names = (text: string) => parseReference(text).bookSuggestions.map((s) => s.name);
    expect(names('jo')).toEqual(['Joshua', 'Job', 'Joel', 'Jonah', 'John']);
    expect(names('1 t')).toEqual(['1 Thessalonians', '1 Timothy']);
    // Philippians and Philemon by name, then the books of the aliases "psalms"…: none new.
    expect(names('phi')).toEqual(['Philippians', 'Philemon']);
    // No English name begins with "ju": Judges and Jude through aliases, then John through "juan".
    expect(names('ju')).toEqual(['Judges', 'Jude', 'John']);
    // "mga…" names only aliases of the second language, in their order; the answer keeps English names.
    expect(names('mga')).toEqual(['Judges', 'Proverbs', 'Lamentations', 'Acts']);
    const jo = parseReference('jo');
    expect([jo.bookId, jo.stage, jo.bookToken, isSearchMode(jo)]).toEqual([null, 'book', 'jo', false]);
  });

  it.each([
    ['love one another', true, 'loveoneanother'],
    ['Jesus wept', true, 'jesuswept'],
    ['x', false, 'x'],
    ['jo', false, 'jo'],
    ['john', false, 'john'],
    ['love 3', false, 'love'],
    ['', false, ''],
  ])('search mode for %j: %s', (text, search, token) => {
    const p = parseReference(text);
    expect([isSearchMode(p), p.bookToken]).toEqual([search, token]);
  });
});

describe('toPassageRef', () => {
  it.each([
    ['Jn 3:16', { bookId: 'JHN', chapter: 3, verseStart: 16, verseEnd: 16 }],
    ['john 3', { bookId: 'JHN', chapter: 3, verseStart: null, verseEnd: null }],
    ['1 cor 13:4–7', { bookId: '1CO', chapter: 13, verseStart: 4, verseEnd: 7 }],
    ['psalm 23:6-1', { bookId: 'PSA', chapter: 23, verseStart: 6, verseEnd: 6 }],
    ['john 3:0', { bookId: 'JHN', chapter: 3, verseStart: null, verseEnd: null }],
    ['john 3:0-5', { bookId: 'JHN', chapter: 3, verseStart: null, verseEnd: 5 }],
    ['john 0', null],
    ['john', null],
    ['jo 3', null],
    ['love one another', null],
  ])('%j → %j', (text, ref) => {
    expect(toPassageRef(text)).toEqual(ref);
  });
});

describe('labels', () => {
  const ref = (bookId: string, chapter: number, verseStart: number | null, verseEnd: number | null) => ({ bookId, chapter, verseStart, verseEnd });
  it.each([
    [ref('JHN', 3, 16, 16), 'John 3:16', 'Jn 3:16'],
    [ref('JHN', 3, 16, null), 'John 3:16', 'Jn 3:16'],
    [ref('JHN', 3, null, null), 'John 3', 'Jn 3'],
    [ref('1CO', 13, 4, 7), '1 Corinthians 13:4-7', '1co 13:4-7'],
    [ref('PSA', 23, 6, 1), 'Psalms 23:6-1', 'Ps 23:6-1'],
    [ref('1SA', 17, 4, 4), '1 Samuel 17:4', '1s 17:4'],
    [ref('REV', 22, 21, 21), 'Revelation 22:21', 'Rv 22:21'],
    [ref('SNG', 2, 1, 1), 'Song of Solomon 2:1', 'Sos 2:1'],
    [ref('JOS', 1, 9, 9), 'Joshua 1:9', 'Jos 1:9'],
    [ref('XYZ', 1, 2, 2), 'XYZ 1:2', 'XYZ 1:2'],
  ])('%j: %s, short %s', (r, full, short) => {
    expect(formatReference(r)).toBe(full);
    expect(formatShortReference(r)).toBe(short);
  });

  it.each([
    [ref('JHN', 3, 16, 16), 'Juan 3:16'],
    [ref('JDG', 2, 1, 3), 'mga Hukom 2:1-3'],
    [ref('SNG', 1, null, null), 'Awit ng mga Awit 1'],
    [ref('XYZ', 1, 1, 1), 'XYZ 1:1'],
  ])('with local names %j: %s in both labels', (r, label) => {
    const local = localNamesFor('ADB1905');
    expect(formatReference(r, local)).toBe(label);
    expect(formatShortReference(r, local)).toBe(label);
  });

  it('writes verse numbers in superscript digits', () => {
    expect(superscript(1234567890)).toBe('¹²³⁴⁵⁶⁷⁸⁹⁰');
    expect(verseLine(16, 'For God so loved')).toBe('¹⁶ For God so loved');
  });
});
