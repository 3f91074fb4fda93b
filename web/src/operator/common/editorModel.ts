// An editor's working copy and what it was opened with, as plain rules. A stored item
// is editable only once its load has arrived: what is shown before is a placeholder,
// and typing into it would be lost or would have to be merged with the stored copy.
// A failed or empty load leaves nothing to save, so a save cannot write a blank copy
// over the stored item.

export type EditorPhase = 'loading' | 'ready' | 'failed';

export interface EditorState<T> {
  phase: EditorPhase;
  // What was opened, or last saved: the measure of unsaved changes.
  opened: T;
  draft: T;
  // Why the load failed (phase 'failed').
  error: string | null;
  // A save (or a delete) is on its way; another one does nothing meanwhile.
  busy: boolean;
}

export type EditorEvent<T> =
  | { type: 'loaded'; value: T }
  | { type: 'loadFailed'; error: string }
  | { type: 'retry' }
  | { type: 'edit'; change: (draft: T) => T }
  | { type: 'busy' }
  | { type: 'saved'; value: T }
  | { type: 'idle' };

// A new item is ready at once; a stored one loads first.
export function openEditor<T>(blank: T, loads: boolean): EditorState<T> {
  return { phase: loads ? 'loading' : 'ready', opened: blank, draft: blank, error: null, busy: false };
}

export function editorStep<T>(state: EditorState<T>, event: EditorEvent<T>): EditorState<T> {
  switch (event.type) {
    case 'loaded':
      // Only the pending load sets the copy: a late answer never replaces edits.
      return state.phase === 'loading' ? { ...state, phase: 'ready', opened: event.value, draft: event.value, error: null } : state;
    case 'loadFailed':
      return state.phase === 'loading' ? { ...state, phase: 'failed', error: event.error } : state;
    case 'retry':
      return state.phase === 'failed' ? { ...state, phase: 'loading', error: null } : state;
    case 'edit':
      return state.phase === 'ready' ? { ...state, draft: event.change(state.draft) } : state;
    case 'busy':
      return canSubmit(state) ? { ...state, busy: true } : state;
    case 'saved':
      // What was saved is the new opened copy; changes typed during the save stay unsaved.
      return { ...state, opened: event.value, busy: false };
    case 'idle':
      return state.busy ? { ...state, busy: false } : state;
  }
}

// Save (or delete) can start: the stored copy has arrived and nothing is on its way.
export const canSubmit = (state: EditorState<unknown>) => state.phase === 'ready' && !state.busy;

export const isDirty = <T>(state: EditorState<T>, same: (a: T, b: T) => boolean) => state.phase === 'ready' && !same(state.draft, state.opened);

export const sameJson = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);
