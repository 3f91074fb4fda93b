// The bible commands as the panel reads them. Each answer is kept only while the
// question that asked for it is still the current one; a failed call changes nothing.
import { useEffect, useState } from 'react';
import type { BibleBook, BibleTranslation, BibleVerse, VerseSearchHit } from './types';

type Settle<T> = (answer: T) => void;

// Runs one call per change of its key; answers of earlier keys are dropped.
function useLatestCall<T>(call: (() => Promise<unknown>) | null, keep: Settle<T>, key: readonly unknown[]) {
  useEffect(() => {
    if (!call) return;
    let current = true;
    call().then(
      (answer) => current && Array.isArray(answer) && keep(answer as T),
      () => {},
    );
    return () => {
      current = false;
    };
    // The key says when to call: the functions are new on every render.
  }, key);
}

// The translations to offer, without the hidden ones (all of them when every one is
// hidden), and the one chosen at first. Read once each time the panel is shown.
export function useTranslations(defaultId: string | null, hiddenIds: readonly string[]) {
  const [translations, setTranslations] = useState<BibleTranslation[]>([]);
  const [translationId, setTranslationId] = useState<string | null>(null);
  const [settings] = useState(() => ({ defaultId, hidden: new Set(hiddenIds) }));
  useLatestCall<BibleTranslation[]>(
    () => window.api.listBibles(),
    (all) => {
      const shown = all.filter((t) => !settings.hidden.has(t.id));
      const list = shown.length > 0 ? shown : all;
      setTranslations(list);
      setTranslationId((list.find((t) => t.id === settings.defaultId) ?? list[0])?.id ?? null);
    },
    [],
  );
  return { translations, translationId, setTranslationId };
}

export function useBooks(translationId: string | null): BibleBook[] {
  const [books, setBooks] = useState<BibleBook[]>([]);
  useLatestCall<BibleBook[]>(translationId === null ? null : () => window.api.listBibleBooks(translationId), setBooks, [translationId]);
  return books;
}

// The verses of a passage, null while they are asked for or when nothing is asked.
export function usePassage(
  translationId: string | null,
  bookId: string | null,
  chapter: number | null,
  verseStart: number | null,
  verseEnd: number | null,
): BibleVerse[] | null {
  const [verses, setVerses] = useState<BibleVerse[] | null>(null);
  const asked = translationId !== null && bookId !== null && chapter !== null && chapter > 0;
  const key = [translationId, bookId, chapter, verseStart, verseEnd];
  useEffect(() => setVerses(null), key);
  useLatestCall<BibleVerse[]>(asked ? () => window.api.getPassage(translationId, bookId, chapter, verseStart, verseEnd) : null, setVerses, key);
  return verses;
}

// The hits for the box's text while it is a search, and the text last searched.
export function useVerseSearch(translationId: string | null, text: string, searching: boolean) {
  const [hits, setHits] = useState<VerseSearchHit[]>([]);
  const [searched, setSearched] = useState('');
  const blank = text.trim() === '' || translationId === null;
  useEffect(() => {
    if (!searching) return;
    setSearched(text);
    if (blank) setHits([]);
  }, [searching, text, translationId]);
  useLatestCall<VerseSearchHit[]>(searching && !blank ? () => window.api.searchBible(translationId, text) : null, setHits, [searching, text, translationId]);
  return { hits, searched, clear: () => setHits([]) };
}
