import { useMemo } from 'react';
import { errorText } from '../../shared/errorText';
import { useQueryStore } from '../../shared/query/useQuery';
import type { AppSettings } from '../../shared/records';
import { toast } from '../toast';

export interface SettingWriter {
  // Each resolves true once the write and the reload after it have both worked.
  set<K extends keyof AppSettings>(key: K, value: AppSettings[K]): Promise<boolean>;
  setClock(enabled: boolean, position: string): Promise<boolean>;
}

// Writes go out at once, one each, without waiting for an earlier one; the dialog's
// controls show what the reload that follows brings (the newest reload wins).
export function useSettingWriter(): SettingWriter {
  const queries = useQueryStore();
  return useMemo(() => {
    const run = async (write: () => Promise<unknown>, fallback: string) => {
      try {
        await write();
        // A refetch rather than an invalidation: its failure is this write's to report.
        await queries.fetch('getSettings', []);
        return true;
      } catch (e) {
        toast.error(errorText(e, fallback));
        return false;
      }
    };
    return {
      set: (key, value) => run(() => window.api.setSetting(key, value), 'Could not save that setting'),
      setClock: (enabled, position) => run(() => window.api.setClockSettings(enabled, position), 'Could not update the clock'),
    };
  }, [queries]);
}
