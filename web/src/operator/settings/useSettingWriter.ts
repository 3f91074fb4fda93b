import { useMemo, useRef } from 'react';
import { errorText } from '../../shared/errorText';
import type { AppSettings } from '../../shared/records';
import { toast } from '../toast';

export interface SettingWriter {
  // Each resolves true once the write and the reload after it have both worked.
  set<K extends keyof AppSettings>(key: K, value: AppSettings[K]): Promise<boolean>;
  setClock(enabled: boolean, position: string): Promise<boolean>;
}

// Writes go out at once, one each, without waiting for an earlier one; the dialog's
// controls show what the reload that follows brings.
export function useSettingWriter(onSettingsChanged: () => Promise<void>): SettingWriter {
  const reload = useRef(onSettingsChanged);
  reload.current = onSettingsChanged;
  return useMemo(() => {
    const run = async (write: () => Promise<unknown>, fallback: string) => {
      try {
        await write();
        await reload.current();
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
  }, []);
}
