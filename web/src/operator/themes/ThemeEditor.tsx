import { useCallback, useState } from 'react';
import { DialogFrame } from '../common/DialogFrame';
import { useEditor } from '../common/useEditor';
import { BackgroundPicker } from './BackgroundPicker';
import type { MediaFile } from './editorChoices';
import { canSave, sameDraft, type ThemeDraft } from './themeDraft';
import { ThemeLayoutControls } from './ThemeLayoutControls';
import { ThemePreview } from './ThemePreview';
import { ThemeTextControls } from './ThemeTextControls';
import './themes.css';

export interface ThemeEditorProps {
  draft: ThemeDraft;
  media: MediaFile[];
  onClose: () => void;
  // Stores the draft and answers whether it did; the editor stays open with its
  // changes when it did not.
  onSaved: (draft: ThemeDraft) => Promise<boolean>;
}

export function ThemeEditor({ draft: initial, media, onClose, onSaved }: ThemeEditorProps) {
  // A theme opens from the list as it was last read: nothing to load.
  const { draft, setDraft, close, ready, submit } = useEditor({ blank: () => initial, loadFailed: 'Could not open the theme', same: sameDraft, onClose });
  const [counter, setCounter] = useState(0);

  const change = useCallback((patch: Partial<ThemeDraft>) => {
    setDraft((d) => ({ ...d, ...patch }));
    // A new transition plays at once on the preview.
    if ('transitionType' in patch || 'transitionMs' in patch) setCounter((n) => n + 1);
  }, [setDraft]);

  const save = () => void submit(onSaved);

  const footer = (
    <>
      <button type="button" className="op-dialog-button" onClick={close}>
        Cancel
      </button>
      <button type="button" className="op-dialog-button op-dialog-primary" disabled={!canSave(draft.name) || !ready} onClick={save}>
        Save theme
      </button>
    </>
  );
  return (
    <DialogFrame title={initial.id ? 'Edit theme' : 'New theme'} name="Theme editor" onClose={close} backdropCloses width={72} flush footer={footer}>
      <div className="op-th-body">
        <ThemePreview draft={draft} counter={counter} onReplay={() => setCounter((n) => n + 1)} />
        <div className="op-th-controls">
          <ThemeTextControls draft={draft} onChange={change} />
          <BackgroundPicker draft={draft} media={media} onChange={change} />
          <ThemeLayoutControls draft={draft} onChange={change} />
        </div>
      </div>
    </DialogFrame>
  );
}
