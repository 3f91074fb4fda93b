// The bible records as the bible commands answer them, and the passage the panel adds.
import type { ScripturePayload } from '../../shared/records';

export type { BibleBook, BibleTranslation, BibleVerse, ScripturePayload, SplitMode, VerseSearchHit } from '../../shared/records';

// What the panel hands to the shell's add handlers.
export type AddPassage = (payload: ScripturePayload) => Promise<unknown>;
