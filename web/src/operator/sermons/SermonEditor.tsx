import { useState } from 'react';
import { errorText } from '../../shared/errorText';
import { useConfirm } from '../confirm';
import { toast } from '../toast';
import type { Theme } from '../types';
import { useInvalidate } from '../../shared/query/useQuery';
import { DialogFrame } from '../common/DialogFrame';
import { EditorStatus } from '../common/EditorStatus';
import { useEditor } from '../common/useEditor';
import { ThemeSelect } from '../common/ThemeSelect';
import { Field } from '../common/Field';
import { draftFromPresentation, newSermonDraft, sermonInput, slidesToSave, type SermonDraft } from './sermonDraft';
import { hasSpeakerNotes, joinSermonSlides, splitSermonText } from './sermonText';
import { SermonModeSwitch } from './SermonModeSwitch';
import { SermonPreview } from './SermonPreview';
import { SermonSlidesMode } from './SermonSlidesMode';
import { SermonTextMode } from './SermonTextMode';
import { presentationLoad } from './storedPresentation';
import './sermonEditor.css';

export interface SermonEditorProps {
  presentationId: string | null;
  folderId: string | null;
  themes: Theme[];
  onClose: () => void;
  onSaved: () => void | Promise<void>;
}

// What a save would store: the measure of unsaved changes.
const stored = (d: SermonDraft) => JSON.stringify([d.title, d.themeId, slidesToSave(d)]);
const sameStored = (a: SermonDraft, b: SermonDraft) => stored(a) === stored(b);

export function SermonEditor({ presentationId, folderId, themes, onClose, onSaved }: SermonEditorProps) {
  const confirm = useConfirm();
  const invalidate = useInvalidate();
  const editor = useEditor({
    blank: newSermonDraft,
    load: presentationLoad(presentationId, draftFromPresentation),
    loadFailed: 'Could not open the sermon',
    same: sameStored,
    onClose,
  });
  const { draft, setDraft, close } = editor;
  // A new sermon keeps the id its first save answered, and stays due for the
  // schedule until adding it has worked: a second Save neither stores a copy nor
  // skips the schedule.
  const [savedId, setSavedId] = useState<string | null>(null);
  const [scheduleDue, setScheduleDue] = useState(presentationId === null);

  const change = (c: Partial<SermonDraft>) => setDraft((d) => ({ ...d, ...c }));

  const switchMode = async (mode: SermonDraft['mode']) => {
    if (mode === draft.mode) return;
    if (mode === 'slides') {
      change({ mode, slides: splitSermonText(draft.content) });
      return;
    }
    if (hasSpeakerNotes(draft.slides)) {
      const ok = await confirm({
        title: 'Switch to text mode',
        message: 'Text mode can’t show speaker notes — switching will drop the notes on this sermon. Continue?',
        confirmLabel: 'Switch & drop notes',
      });
      if (!ok) return;
    }
    change({ mode, content: joinSermonSlides(draft.slides) });
  };

  const save = async () => {
    let scheduled = true;
    const saved = await editor.submit(async (copy) => {
      if (copy.title.trim() === '') return false;
      let id: string;
      try {
        const target = presentationId !== null ? { id: presentationId } : { id: savedId, folderId };
        id = await window.api.saveSermon(sermonInput(copy, target));
      } catch (e) {
        toast.error(errorText(e, 'Could not save the sermon'));
        return false;
      }
      invalidate('listSermons', 'searchSermons');
      if (presentationId === null) setSavedId(id);
      if (scheduleDue) {
        try {
          await window.api.addPresentationToSchedule(id);
          setScheduleDue(false);
        } catch (e) {
          toast.error(errorText(e, 'Could not save the sermon'));
          scheduled = false;
        }
      }
      return true;
    });
    if (saved && scheduled) await onSaved();
  };

  const footer = (
    <>
      <button type="button" className="op-dialog-button" onClick={close}>
        Cancel
      </button>
      {editor.phase !== 'failed' && (
        <button type="button" className="op-dialog-button op-dialog-primary" disabled={draft.title.trim() === '' || !editor.ready} onClick={() => void save()}>
          Save sermon slides
        </button>
      )}
    </>
  );

  return (
    <DialogFrame
      name="Sermon editor"
      title={presentationId === null ? 'New sermon slides' : 'Edit sermon slides'}
      width={56}
      headerExtra={editor.phase === 'ready' && <SermonModeSwitch mode={draft.mode} onSwitch={(m) => void switchMode(m)} />}
      footer={footer}
      onClose={close}
    >
      <EditorStatus phase={editor.phase} error={editor.error} loading="Loading the sermon…" onRetry={editor.retry} />
      {editor.phase !== 'failed' && (
        <fieldset className="sme-columns op-editor-fields" disabled={editor.phase !== 'ready'}>
          <div className="sme-main">
            <div className="sme-fields">
              <Field label="Title" className="sme-title">
                {(id) => <input id={id} className="op-field-input" value={draft.title} onChange={(e) => change({ title: e.target.value })} />}
              </Field>
              <Field label="Theme" className="sme-theme">
                {(id) => <ThemeSelect id={id} className="op-field-input" themes={themes} value={draft.themeId} onChange={(themeId) => change({ themeId })} />}
              </Field>
            </div>
            {draft.mode === 'text' ? (
              <SermonTextMode content={draft.content} onChange={(content) => change({ content })} />
            ) : (
              <SermonSlidesMode slides={draft.slides} onChange={(slides) => change({ slides })} />
            )}
          </div>
          <SermonPreview slides={draft.mode === 'text' ? splitSermonText(draft.content) : draft.slides} />
        </fieldset>
      )}
    </DialogFrame>
  );
}
