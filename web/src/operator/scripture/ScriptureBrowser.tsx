import { useEffect, useState } from 'react';
import { BookList } from './BookList';
import { NumberGrid } from './NumberGrid';
import { versesPayload } from './payload';
import type { AddPassage, BibleBook, SplitMode } from './types';
import { usePassage } from './useBibleData';
import { VersePicker } from './VersePicker';
import { extendSelection, selectionToAdd, toggleVerse, type VerseSelection } from './verseSelection';

export interface ScriptureBrowserProps {
  books: BibleBook[];
  translationId: string | null;
  filter: string;
  mode: SplitMode;
  onAddToSchedule: AddPassage;
  onAddAndGoLive: AddPassage;
}

const NONE: VerseSelection = new Set();

// Book, then chapter, then verses, by clicking.
export function ScriptureBrowser({ books, translationId, filter, mode, onAddToSchedule, onAddAndGoLive }: ScriptureBrowserProps) {
  const [bookId, setBookId] = useState<string | null>(null);
  const [chapter, setChapter] = useState<number | null>(null);
  const [selection, setSelection] = useState<VerseSelection>(NONE);
  const verseCount = usePassage(translationId, bookId, chapter, null, null)?.length ?? 0;
  const book = books.find((b) => b.id === bookId);

  // Another translation keeps the chosen book when it has it.
  useEffect(() => {
    if (bookId !== null && !books.some((b) => b.id === bookId)) {
      setBookId(null);
      setChapter(null);
      setSelection(NONE);
    }
    // Only a new book list asks this.
  }, [books]);

  const chooseBook = (id: string) => {
    setBookId(id);
    setChapter(null);
    setSelection(NONE);
  };
  const chooseChapter = (n: number) => {
    setChapter(n);
    setSelection(NONE);
  };
  const add = (live: boolean) => {
    if (bookId === null || chapter === null) return;
    const chosen = selectionToAdd(selection);
    setSelection(chosen.selection);
    void (live ? onAddAndGoLive : onAddToSchedule)(versesPayload(translationId ?? '', bookId, chapter, chosen.range, mode));
  };

  if (!book) return <BookList books={books} filter={filter} onChoose={chooseBook} />;
  if (chapter === null) {
    return (
      <div className="op-sc-chapters">
        <button type="button" className="op-sc-back" onClick={() => setBookId(null)}>
          ‹ all books
        </button>
        <div className="op-sc-heading">{book.name}</div>
        <NumberGrid count={book.chapterCount} columns={7} noun="Chapter" onPick={chooseChapter} />
      </div>
    );
  }
  return (
    <VersePicker
      heading={`${book.name} ${chapter}`}
      verseCount={verseCount}
      selection={selection}
      onPick={(v, shift) => setSelection((s) => (shift ? extendSelection(s, v) : toggleVerse(s, v)))}
      onAdd={add}
      onBack={() => setChapter(null)}
    />
  );
}
