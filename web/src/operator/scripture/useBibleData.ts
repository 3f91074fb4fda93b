// The bible commands as the panel reads them, through the page's query store: each
// question's newest answer is the one shown, and a failed call changes nothing.
import { useMemo, useRef, useState } from 'react';
import { useQuery } from '../../shared/query/useQuery';
import type { BibleBook, BibleTranslation, BibleVerse, VerseSearchHit } from './types';

const NO_TRANSLATIONS: BibleTranslation[] = [];
const NO_BOOKS: BibleBook[] = [];
const NO_HITS: VerseSearchHit[] = [];

// The translations to offer, without the hidden ones (all of them when every one is
// hidden), and the one chosen: the default at first. Read each time the panel is shown.
export function useTranslations(defaultId: string | null, hiddenIds: readonly string[]) {
  const [settings] = useState(() => ({ defaultId, hidden: new Set(hiddenIds) }));
  const answer = useQuery('listBibles', [], { refetchOnMount: true });
  const translations = useMemo(() => {
    const all = answer.data ?? NO_TRANSLATIONS;
    const shown = all.filter((t) => !settings.hidden.has(t.id));
    return shown.length > 0 ? shown : all;
  }, [answer.data, settings]);
  const [picked, setTranslationId] = useState<string | null>(null);
  const translationId =
    translations.find((t) => t.id === picked)?.id ?? (translations.find((t) => t.id === settings.defaultId) ?? translations[0])?.id ?? null;
  return { translations, translationId, setTranslationId };
}

// A translation's books; the previous translation's stay while they are asked for.
export function useBooks(translationId: string | null): BibleBook[] {
  // Not asked without a translation (the empty id stands in for it).
  const answer = useQuery('listBibleBooks', [translationId ?? ''], { enabled: translationId !== null, keepPrevious: true });
  return answer.data ?? NO_BOOKS;
}

// The verses of a passage, null while they are asked for or when nothing is asked.
export function usePassage(
  translationId: string | null,
  bookId: string | null,
  chapter: number | null,
  verseStart: number | null,
  verseEnd: number | null,
): BibleVerse[] | null {
  const asked = translationId !== null && bookId !== null && chapter !== null && chapter > 0;
  const answer = useQuery('getPassage', [translationId ?? '', bookId ?? '', chapter ?? 0, verseStart, verseEnd], { enabled: asked });
  return asked ? (answer.data ?? null) : null;
}

// The hits shown for the box's text while it is a search. While the current words'
// search is pending, the previous words' hits stay (the list does not flash empty),
// marked as not `current`: keys act on hits of the text in the box only. Another
// translation's hits are never shown.
export function useVerseSearch(translationId: string | null, text: string, searching: boolean) {
  const blank = text.trim() === '' || translationId === null;
  const answer = useQuery('searchBible', [translationId ?? '', text], { enabled: searching && !blank, keepPrevious: true });
  const shownFor = useRef(translationId);
  if (!answer.previous && answer.data !== undefined) shownFor.current = translationId;
  const stale = answer.previous && shownFor.current !== translationId;
  const hits = blank || stale ? NO_HITS : (answer.data ?? NO_HITS);
  const current = !blank && !answer.previous && answer.data !== undefined;
  return { hits, current, searched: searching ? text : '' };
}
