import { describe, expect, it } from 'vitest';
import { BIBLE_BOOKS, LOCAL_BOOK_NAMES } from './books';
import { filterBooks } from './bookFilter';

const english = BIBLE_BOOKS.map((b, i) => ({ id: b.id, translationId: 'WEB', name: b.name, bookNumber: i + 1, chapterCount: 5 }));
const local = english.map((b) => ({ ...b, translationId: 'ADB1905', name: LOCAL_BOOK_NAMES[b.id] }));
// A translation of the New Testament alone.
const newTestament = english.slice(39);

describe('filterBooks', () => {
  it.each([
    ['', english, 66],
    ['jo', english, ['JOS', 'JOB', 'JOL', 'JON', 'JHN']],
    ['jo', newTestament, ['JHN']],
    // Books the parse finds by alias are kept though no name begins so.
    ['jn', english, ['JHN']],
    ['1cor', english, ['1CO']],
    ['ps', english, ['PSA']],
    // Names of this translation count too.
    ['mga', local, ['JDG', 'PRO', 'LAM', 'ACT']],
    ['juan', local, ['JHN']],
    ['awit', local, ['PSA', 'SNG']],
    ['loveoneanother', english, []],
  ] as const)('%j', (filter, books, expected) => {
    const ids = filterBooks(books, filter).map((b) => b.id);
    if (typeof expected === 'number') expect(ids).toHaveLength(expected);
    else expect(ids).toEqual(expected);
  });
});
