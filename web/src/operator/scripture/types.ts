// The bible records as the bible commands answer them, and the passage the panel adds.
export interface BibleTranslation {
  id: string;
  name: string;
  language: string;
  license: string;
  copyrightHolder: string | null;
  versification: string;
  isBundled: boolean;
}

export interface BibleBook {
  id: string;
  translationId: string;
  name: string;
  bookNumber: number;
  chapterCount: number;
}

export interface BibleVerse {
  translationId: string;
  bookId: string;
  chapter: number;
  verse: number;
  text: string;
}

export interface VerseSearchHit extends BibleVerse {
  snippet: string;
}

export type SplitMode = 'auto' | 'per-verse' | 'per-range';

export interface ScripturePayload {
  translationId: string;
  bookId: string;
  chapter: number;
  verseStart: number;
  verseEnd: number;
  mode: SplitMode;
}

// What the panel hands to the shell's add handlers.
export type AddPassage = (payload: ScripturePayload) => Promise<unknown>;
