import { useEscape } from '../useEscape';

// Escape calls run while this is shown: for parts that take Escape only in some states.
export function OnEscape({ run }: { run: () => void }) {
  useEscape(run);
  return null;
}
