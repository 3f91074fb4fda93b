import { useEffect, useRef } from 'react';
import { asPresentation, type Presentation } from './presentation';

// Reads the presentation an editor opens with and hands it over once; no answer,
// a failure, or an editor closed meanwhile leaves the working copy as it is.
export function useStoredPresentation(presentationId: string | null, onLoaded: (p: Presentation) => void) {
  const latest = useRef(onLoaded);
  latest.current = onLoaded;
  useEffect(() => {
    if (presentationId === null) return;
    let live = true;
    window.api.getPresentation(presentationId).then(
      (value: unknown) => {
        const p = asPresentation(value);
        if (live && p) latest.current(p);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, [presentationId]);
}
