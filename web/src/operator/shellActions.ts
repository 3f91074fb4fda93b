import { errorText } from '../shared/errorText';
import type { Api } from '../shared/api';
import type { ScripturePayload } from '../shared/records';
import type { LiveState } from '../shared/types';

type Notify = { error(text: string): void };
const ignore = () => {};
// The first live state that passes the test, or null when none came in time.
export type StateWait = (test: (s: LiveState) => boolean, timeoutMs: number) => Promise<LiveState | null>;

// How long a new row may take to reach the page before the add counts as failed.
export const NEW_ROW_WAIT_MS = 5000;
type ScheduleApi = Pick<Api, 'addSongToSchedule' | 'addScriptureToSchedule' | 'addPresentationToSchedule' | 'addMediaToSchedule' | 'goLive'>;

export interface ShellActions {
  onAddToSchedule(songId: string): Promise<boolean>;
  onAddScripture(payload: ScripturePayload): Promise<boolean>;
  onAddScriptureAndGoLive(payload: ScripturePayload): Promise<boolean>;
  onAddSermonToSchedule(id: string): Promise<boolean>;
  onAddMediaToSchedule(id: string): Promise<boolean>;
}

// What the shell does for the panels: each answers whether it worked, and a failure
// shows one error notice.
export function createShellActions(api: ScheduleApi, liveState: () => LiveState | null, notify: Notify, waitForState: StateWait): ShellActions {
  const run = async (fallback: string, work: () => Promise<unknown>) => {
    try {
      await work();
      return true;
    } catch (e) {
      notify.error(errorText(e, fallback));
      return false;
    }
  };
  // The row to put live is the one the add produced: the row that was not there
  // before, once the state holding it arrives. Guessing a position could put
  // another item on the projector.
  const addAndGoLive = (payload: ScripturePayload) => {
    const before = new Set((liveState()?.schedule ?? []).map((row) => row.id));
    const isNew = (row: { id: string }) => !before.has(row.id);
    return run('Could not put the passage live', async () => {
      await api.addScriptureToSchedule(payload);
      const state = await waitForState((s) => s.schedule.some(isNew), NEW_ROW_WAIT_MS);
      if (!state) throw new Error('The passage was added, but its row did not arrive; nothing was put live');
      const rows = state.schedule;
      let index = rows.length - 1;
      while (!isNew(rows[index])) index--;
      await api.goLive(index);
    });
  };
  let queue: Promise<unknown> = Promise.resolve();
  return {
    onAddToSchedule: (songId) => run('Could not add the song to the schedule', () => api.addSongToSchedule(songId)),
    onAddScripture: (payload) => run('Could not add the passage to the schedule', () => api.addScriptureToSchedule(payload)),
    onAddScriptureAndGoLive(payload) {
      // One at a time: a second request looks at the rows only once the first one's
      // row has arrived, so each finds its own.
      const turn = queue.then(() => addAndGoLive(payload));
      queue = turn.then(ignore, ignore);
      return turn;
    },
    onAddSermonToSchedule: (id) => run('Could not add the sermon to the schedule', () => api.addPresentationToSchedule(id)),
    onAddMediaToSchedule: (id) => run('Could not add the media to the schedule', () => api.addMediaToSchedule(id)),
  };
}
