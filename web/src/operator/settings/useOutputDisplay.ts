import { useEffect, useRef, useState } from 'react';
import { errorText } from '../../shared/errorText';
import { toast } from '../toast';
import { readChoice, readDisplays, sameChoice, type DisplayChoice, type DisplayEntry } from './displayChoice';

// The display list and the stored output display, loaded together; a choice is marked
// at once and put back to the last one the program accepted when it is refused.
export function useOutputDisplay() {
  const [displays, setDisplays] = useState<DisplayEntry[] | null>(null);
  const [choice, setChoice] = useState<DisplayChoice>(null);
  const accepted = useRef<DisplayChoice>(null);

  useEffect(() => {
    let live = true;
    Promise.all([window.api.listDisplays(), window.api.getMainDisplay()]).then(
      ([list, stored]: [unknown, unknown]) => {
        if (!live) return;
        accepted.current = readChoice(stored);
        setChoice(accepted.current);
        setDisplays(readDisplays(list));
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  const choose = (next: DisplayChoice) => {
    setChoice(next);
    window.api.setMainDisplay(next).then(
      () => {
        accepted.current = next;
        toast.success(next === null ? 'Output display set to Auto' : 'Output display updated');
      },
      (e: unknown) => {
        // A later click that is still on its way keeps its mark.
        setChoice((current) => (sameChoice(current, next) ? accepted.current : current));
        toast.error(errorText(e, 'Could not change the output display'));
      },
    );
  };

  return { displays, choice, choose };
}
