import { parseReference } from './reference';
import type { BibleBook } from './types';

// The browser's books for the start of a book name typed in the box: the books the
// parse suggests or finds, and those whose name in this translation begins with it.
export function filterBooks(books: readonly BibleBook[], filter: string): readonly BibleBook[] {
  if (filter === '') return books;
  const parsed = parseReference(filter);
  const meant = new Set(parsed.bookSuggestions.map((s) => s.id));
  if (parsed.bookId !== null) meant.add(parsed.bookId);
  const start = filter.toLowerCase();
  return books.filter((b) => meant.has(b.id) || b.name.toLowerCase().startsWith(start));
}
