import { useState } from 'react';
import { errorText } from '../../shared/errorText';
import { useQuery, useQueryStore } from '../../shared/query/useQuery';
import { toast } from '../toast';
import { sameChoice, type DisplayChoice, type DisplayEntry } from './displayChoice';

// The display list and the stored output display, shown once both have answered; a
// choice is marked at once and gives way to the stored one when it is refused.
export function useOutputDisplay() {
  const queries = useQueryStore();
  const list = useQuery('listDisplays', []);
  const stored = useQuery('getMainDisplay', []);
  // The newest choice while it is on its way.
  const [sent, setSent] = useState<{ choice: DisplayChoice } | null>(null);

  const loaded = list.status === 'success' && stored.status === 'success';
  const displays: DisplayEntry[] | null = loaded ? (list.data ?? null) : null;
  const choice = sent ? sent.choice : (stored.data ?? null);

  const choose = (next: DisplayChoice) => {
    setSent({ choice: next });
    // A later click that is still on its way keeps its mark.
    const settled = () => setSent((current) => (current && sameChoice(current.choice, next) ? null : current));
    window.api.setMainDisplay(next).then(
      () => {
        queries.setData('getMainDisplay', [], next);
        settled();
        toast.success(next === null ? 'Output display set to Auto' : 'Output display updated');
      },
      (e: unknown) => {
        settled();
        toast.error(errorText(e, 'Could not change the output display'));
      },
    );
  };

  return { displays, choice, choose };
}
