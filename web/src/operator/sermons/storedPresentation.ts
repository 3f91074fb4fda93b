import { asPresentation, type Presentation } from './presentation';

// An editor's load of the presentation it opens (none for a new one): read afresh at
// each opening, and null when the answer is not a stored presentation.
export function presentationLoad<T>(presentationId: string | null, toCopy: (p: Presentation) => T): (() => Promise<T | null>) | null {
  if (presentationId === null) return null;
  return () =>
    window.api.getPresentation(presentationId).then((value: unknown) => {
      const p = asPresentation(value);
      return p && toCopy(p);
    });
}
