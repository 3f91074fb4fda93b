// Reading a typed reference ("Jn 3:16", "1 cor 13:4–7") and writing passage labels.
import { BOOK_ALIASES } from './aliases';
import { BIBLE_BOOKS, englishBookName, type LocalNames } from './books';

export type ReferenceStage = 'empty' | 'book' | 'chapter' | 'verse';

export interface BookSuggestion {
  id: string;
  name: string;
}

export interface ParsedReference {
  bookId: string | null;
  chapter: number | null;
  verse: number | null;
  verseEnd: number | null;
  stage: ReferenceStage;
  bookSuggestions: BookSuggestion[];
  // The book part as typed, without blanks and full stops.
  bookToken: string;
}

export interface PassageRef {
  bookId: string;
  chapter: number;
  verseStart: number | null;
  verseEnd: number | null;
}

const EMPTY: ParsedReference = { bookId: null, chapter: null, verse: null, verseEnd: null, stage: 'empty', bookSuggestions: [], bookToken: '' };

// The book part is the shortest run that lets the numbers after it match.
const REFERENCE = /^([1-3]?\s*[a-z\s.]*?)(\d{1,3})?(?:\s*[:.]\s*(\d{1,3})(?:\s*[-–]\s*(\d{1,3}))?)?$/;

const squeeze = (s: string) => s.replace(/[\s.]/g, '');

const number = (group: string | undefined) => (group === undefined ? null : Number.parseInt(group, 10));

// Books whose English name begins with the token, in canon order, then the books of
// the aliases that begin with it, in alias order; each book once.
function suggestBooks(token: string): BookSuggestion[] {
  const ids = new Set<string>();
  for (const b of BIBLE_BOOKS) if (squeeze(b.name.toLowerCase()).startsWith(token)) ids.add(b.id);
  for (const [alias, id] of BOOK_ALIASES) if (alias.startsWith(token)) ids.add(id);
  return [...ids].map((id) => ({ id, name: englishBookName(id) ?? id }));
}

export function parseReference(text: string): ParsedReference {
  const m = REFERENCE.exec(text.trim().toLowerCase());
  if (!m) return { ...EMPTY, bookSuggestions: [] };
  const bookToken = squeeze(m[1]);
  const chapter = number(m[2]);
  const verse = number(m[3]);
  const verseEnd = number(m[4]);
  let bookId: string | null = null;
  let bookSuggestions: BookSuggestion[] = [];
  if (bookToken !== '') {
    bookId = BOOK_ALIASES.get(bookToken) ?? null;
    if (bookId === null) {
      bookSuggestions = suggestBooks(bookToken);
      if (bookSuggestions.length === 1) {
        bookId = bookSuggestions[0].id;
        bookSuggestions = [];
      }
    }
  }
  const stage: ReferenceStage = verse !== null ? 'verse' : chapter !== null ? 'chapter' : bookToken !== '' ? 'book' : 'empty';
  return { bookId, chapter, verse, verseEnd, stage, bookSuggestions, bookToken };
}

// Ordinary words rather than a reference: the box searches the verses' text.
export const isSearchMode = (p: ParsedReference) =>
  p.stage === 'book' && p.bookToken.length >= 2 && p.bookId === null && p.bookSuggestions.length === 0;

// The passage a text names, or null when it names no book and chapter.
export function toPassageRef(text: string): PassageRef | null {
  const p = parseReference(text);
  if (p.bookId === null || p.chapter === null || p.chapter < 1) return null;
  const verseStart = p.verse !== null && p.verse >= 1 ? p.verse : null;
  const verseEnd = p.verseEnd !== null && p.verseEnd >= (verseStart ?? 1) ? p.verseEnd : verseStart;
  return { bookId: p.bookId, chapter: p.chapter, verseStart, verseEnd };
}

// The first alias of the smallest length, its first character in upper case.
const SHORT_NAMES = new Map<string, string>();
for (const [alias, id] of BOOK_ALIASES) {
  const known = SHORT_NAMES.get(id);
  if (known === undefined || alias.length < known.length) SHORT_NAMES.set(id, alias);
}

function withVerses(book: string, ref: PassageRef): string {
  if (ref.verseStart === null) return `${book} ${ref.chapter}`;
  if (ref.verseEnd !== null && ref.verseEnd !== ref.verseStart) return `${book} ${ref.chapter}:${ref.verseStart}-${ref.verseEnd}`;
  return `${book} ${ref.chapter}:${ref.verseStart}`;
}

export function formatReference(ref: PassageRef, local?: LocalNames): string {
  return withVerses(local?.[ref.bookId] ?? englishBookName(ref.bookId) ?? ref.bookId, ref);
}

export function formatShortReference(ref: PassageRef, local?: LocalNames): string {
  const short = SHORT_NAMES.get(ref.bookId);
  const book = local?.[ref.bookId] ?? (short ? short[0].toUpperCase() + short.slice(1) : englishBookName(ref.bookId) ?? ref.bookId);
  return withVerses(book, ref);
}

const SUPERSCRIPT_DIGITS = '⁰¹²³⁴⁵⁶⁷⁸⁹';

export const superscript = (n: number) => String(n).replace(/\d/g, (d) => SUPERSCRIPT_DIGITS[Number(d)]);

export const verseLine = (verse: number, text: string) => `${superscript(verse)} ${text}`;
