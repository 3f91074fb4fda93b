import { errorText } from '../shared/errorText';
import type { Api } from '../shared/api';
import type { LiveState } from '../shared/types';

type Notify = { error(text: string): void };
type ScheduleApi = Pick<Api, 'addSongToSchedule' | 'addScriptureToSchedule' | 'addPresentationToSchedule' | 'addMediaToSchedule' | 'goLive'>;

export interface ShellActions {
  onAddToSchedule(songId: string): Promise<boolean>;
  onAddScripture(payload: unknown): Promise<boolean>;
  onAddScriptureAndGoLive(payload: unknown): Promise<boolean>;
  onAddSermonToSchedule(id: string): Promise<boolean>;
  onAddMediaToSchedule(id: string): Promise<boolean>;
}

// What the shell does for the panels: each answers whether it worked, and a failure
// shows one error notice.
export function createShellActions(api: ScheduleApi, liveState: () => LiveState | null, notify: Notify): ShellActions {
  const run = async (fallback: string, work: () => Promise<unknown>) => {
    try {
      await work();
      return true;
    } catch (e) {
      notify.error(errorText(e, fallback));
      return false;
    }
  };
  return {
    onAddToSchedule: (songId) => run('Could not add the song to the schedule', () => api.addSongToSchedule(songId)),
    onAddScripture: (payload) => run('Could not add the passage to the schedule', () => api.addScriptureToSchedule(payload)),
    onAddScriptureAndGoLive(payload) {
      // The new item goes at the end, so its index is the current row count.
      const index = liveState()?.schedule.length ?? 0;
      return run('Could not put the passage live', async () => {
        await api.addScriptureToSchedule(payload);
        await api.goLive(index);
      });
    },
    onAddSermonToSchedule: (id) => run('Could not add the sermon to the schedule', () => api.addPresentationToSchedule(id)),
    onAddMediaToSchedule: (id) => run('Could not add the media to the schedule', () => api.addMediaToSchedule(id)),
  };
}
