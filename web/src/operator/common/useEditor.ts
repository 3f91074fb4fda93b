import { useCallback, useEffect, useReducer, useRef, type SetStateAction } from 'react';
import { failureText } from '../../shared/errorText';
import { useConfirm } from '../confirm';
import { canSubmit, editorStep, isDirty, openEditor, sameJson, type EditorEvent, type EditorState } from './editorModel';

export interface EditorOptions<T> {
  // The working copy of a new item, and the placeholder while a stored one loads.
  blank: () => T;
  // Reads the stored item afresh (null: there is none); left out for a new item.
  // Asked once at each opening, and again at each retry after a failure.
  load?: (() => Promise<T | null>) | null;
  // Says what failed to open: "Could not open the song".
  loadFailed: string;
  // Whether two copies would save the same (JSON equality by default).
  same?: (a: T, b: T) => boolean;
  onClose: () => void;
}

export interface Editor<T> {
  draft: T;
  setDraft: (change: SetStateAction<T>) => void;
  phase: EditorState<T>['phase'];
  error: string | null;
  dirty: boolean;
  busy: boolean;
  // Save and delete may start: the copy is loaded and nothing is on its way.
  ready: boolean;
  // Runs a save (or a delete) unless one is on its way or the copy is not loaded;
  // `work` answers whether it stored the draft it was given. Answers the same.
  submit: (work: (draft: T) => Promise<boolean>) => Promise<boolean>;
  // Escape, Cancel, the close button: asks first when there are unsaved changes.
  close: () => void;
  retry: () => void;
}

const reducer = <T,>(state: EditorState<T>, event: EditorEvent<T>) => editorStep(state, event);

// One editor's working copy: its load, the dirty check, one save at a time and a
// guarded close. The editor is mounted afresh at each opening.
export function useEditor<T>({ blank, load = null, loadFailed, same = sameJson, onClose }: EditorOptions<T>): Editor<T> {
  const [state, dispatch] = useReducer(reducer<T>, null, () => openEditor(blank(), load !== null));
  const latest = useRef({ state, load, loadFailed });
  latest.current = { state, load, loadFailed };

  // Whatever answers after the load has settled (or after the editor closed) is
  // dropped by the model, which takes a load only while one is pending.
  useEffect(() => {
    if (state.phase !== 'loading') return;
    const { load: read, loadFailed: failed } = latest.current;
    if (!read) return;
    Promise.resolve()
      .then(read)
      .then(
        (value) =>
          dispatch(value === null || value === undefined ? { type: 'loadFailed', error: `${failed}: it is no longer in the library.` } : { type: 'loaded', value }),
        (e: unknown) => dispatch({ type: 'loadFailed', error: failureText(failed, e) }),
      );
  }, [state.phase]);

  const setDraft = useCallback(
    (change: SetStateAction<T>) =>
      dispatch({ type: 'edit', change: typeof change === 'function' ? (change as (d: T) => T) : () => change }),
    [],
  );

  // Set at once, not at the next render: a double click starts one save.
  const running = useRef(false);
  const submit = useCallback(async (work: (draft: T) => Promise<boolean>) => {
    const now = latest.current.state;
    if (running.current || !canSubmit(now)) return false;
    running.current = true;
    dispatch({ type: 'busy' });
    let done = false;
    try {
      done = await work(now.draft);
    } finally {
      running.current = false;
      dispatch(done ? { type: 'saved', value: now.draft } : { type: 'idle' });
    }
    return done;
  }, []);

  const dirty = isDirty(state, same);
  const confirm = useConfirm();
  const asking = useRef(false);
  const close = useCallback(() => {
    if (!dirty) {
      onClose();
      return;
    }
    if (asking.current) return;
    asking.current = true;
    confirm({ title: 'Discard changes', message: 'Close without saving? Your changes will be lost.', confirmLabel: 'Discard' }).then((ok) => {
      asking.current = false;
      if (ok) onClose();
    });
  }, [dirty, onClose, confirm]);

  const retry = useCallback(() => dispatch({ type: 'retry' }), []);

  return {
    draft: state.draft,
    setDraft,
    phase: state.phase,
    error: state.error,
    dirty,
    busy: state.busy,
    ready: canSubmit(state),
    submit,
    close,
    retry,
  };
}
