import type { Presentation } from './presentation';

// An editor's load of the presentation it opens (none for a new one): read afresh at
// each opening; null when there is none.
export function presentationLoad<T>(presentationId: string | null, toCopy: (p: Presentation) => T): (() => Promise<T | null>) | null {
  if (presentationId === null) return null;
  return () =>
    window.api.getPresentation(presentationId).then((p) => p && toCopy(p));
}
