import { useState } from 'react';
import { errorText } from '../../shared/errorText';
import { useConfirm } from '../confirm';
import { toast } from '../toast';
import type { Theme } from '../types';
import { useGuardedClose } from '../useGuardedClose';
import { DialogFrame } from '../common/DialogFrame';
import { ThemeSelect } from '../common/ThemeSelect';
import { Field } from '../common/Field';
import { draftFromPresentation, newSermonDraft, sermonInput, slidesToSave, type SermonDraft } from './sermonDraft';
import { hasSpeakerNotes, joinSermonSlides, splitSermonText } from './sermonText';
import { SermonModeSwitch } from './SermonModeSwitch';
import { SermonPreview } from './SermonPreview';
import { SermonSlidesMode } from './SermonSlidesMode';
import { SermonTextMode } from './SermonTextMode';
import { useStoredPresentation } from './useStoredPresentation';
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

export function SermonEditor({ presentationId, folderId, themes, onClose, onSaved }: SermonEditorProps) {
  const confirm = useConfirm();
  const [draft, setDraft] = useState(newSermonDraft);
  const [baseline, setBaseline] = useState(() => stored(newSermonDraft()));
  // A new sermon keeps the id its first save answered, and stays due for the
  // schedule until adding it has worked: a second Save neither stores a copy nor
  // skips the schedule.
  const [savedId, setSavedId] = useState<string | null>(null);
  const [scheduleDue, setScheduleDue] = useState(presentationId === null);
  const [busy, setBusy] = useState(false);

  useStoredPresentation(presentationId, (p) => {
    const loaded = draftFromPresentation(p);
    setDraft(loaded);
    setBaseline(stored(loaded));
  });

  const close = useGuardedClose(stored(draft) !== baseline, onClose);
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
    if (draft.title.trim() === '' || busy) return;
    setBusy(true);
    try {
      const target = presentationId !== null ? { id: presentationId } : { id: savedId, folderId };
      const id: unknown = await window.api.saveSermon(sermonInput(draft, target));
      if (typeof id !== 'string') throw new Error('');
      if (presentationId === null) setSavedId(id);
      setBaseline(stored(draft));
      if (scheduleDue) {
        await window.api.addPresentationToSchedule(id);
        setScheduleDue(false);
      }
      await onSaved();
    } catch (e) {
      toast.error(errorText(e, 'Could not save the sermon'));
    } finally {
      setBusy(false);
    }
  };

  const footer = (
    <>
      <button type="button" className="op-dialog-button" onClick={close}>
        Cancel
      </button>
      <button type="button" className="op-dialog-button op-dialog-primary" disabled={draft.title.trim() === '' || busy} onClick={() => void save()}>
        Save sermon slides
      </button>
    </>
  );

  return (
    <DialogFrame
      name="Sermon editor"
      title={presentationId === null ? 'New sermon slides' : 'Edit sermon slides'}
      width={56}
      headerExtra={<SermonModeSwitch mode={draft.mode} onSwitch={(m) => void switchMode(m)} />}
      footer={footer}
      onClose={close}
    >
      <div className="sme-columns">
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
      </div>
    </DialogFrame>
  );
}
