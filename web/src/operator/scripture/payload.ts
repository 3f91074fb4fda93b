// The passages the panel hands to the add handlers.
import type { PassageRef } from './reference';
import type { ScripturePayload, SplitMode } from './types';

// A typed reference: without verses it runs from verse 1 to the end of what the
// preview shows (1 while the preview has not come).
export function referencePayload(ref: PassageRef, translationId: string, previewCount: number, mode: SplitMode): ScripturePayload {
  const verseStart = ref.verseStart ?? 1;
  const verseEnd = ref.verseEnd ?? ref.verseStart ?? (previewCount > 0 ? previewCount : 1);
  return { translationId, bookId: ref.bookId, chapter: ref.chapter, verseStart, verseEnd, mode };
}

export function versesPayload(
  translationId: string,
  bookId: string,
  chapter: number,
  [verseStart, verseEnd]: readonly [number, number],
  mode: SplitMode,
): ScripturePayload {
  return { translationId, bookId, chapter, verseStart, verseEnd, mode };
}
