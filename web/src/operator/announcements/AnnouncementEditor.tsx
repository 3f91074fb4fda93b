import { useState } from 'react';
import { errorText } from '../../shared/errorText';
import { toast } from '../toast';
import { useGuardedClose } from '../useGuardedClose';
import { DialogFrame } from '../common/DialogFrame';
import { Field } from '../common/Field';
import { useStoredPresentation } from '../sermons/useStoredPresentation';
import {
  announcementDefaults, announcementInput, announcementMessages, canSaveAnnouncement, formFromPresentation, type AnnouncementForm,
} from './announcementForm';
import { AnnouncementTiming } from './AnnouncementTiming';
import './announcements.css';

export interface AnnouncementEditorProps {
  presentationId: string | null;
  onClose: () => void;
  // Rejects when starting the saved announcement as the banner fails.
  onSaved: (id: string) => Promise<void>;
}

const FAILED = 'Could not save the announcement';

export function AnnouncementEditor({ presentationId, onClose, onSaved }: AnnouncementEditorProps) {
  const [form, setForm] = useState(announcementDefaults);
  const [baseline, setBaseline] = useState(announcementDefaults);
  const [busy, setBusy] = useState(false);

  useStoredPresentation(presentationId, (p) => {
    const loaded = formFromPresentation(p);
    setForm(loaded);
    setBaseline(loaded);
  });

  const close = useGuardedClose(JSON.stringify(form) !== JSON.stringify(baseline), onClose);
  const change = (c: Partial<AnnouncementForm>) => setForm((f) => ({ ...f, ...c }));
  const canSave = canSaveAnnouncement(form) && !busy;

  const save = async () => {
    if (!canSave) return;
    setBusy(true);
    let id: unknown;
    try {
      id = await window.api.saveAnnouncement(announcementInput(form, presentationId));
      if (typeof id !== 'string') throw new Error('');
    } catch (e) {
      toast.error(errorText(e, FAILED));
      setBusy(false);
      return;
    }
    // The menu closes the dialog before it starts the banner; that failure still says so.
    await onSaved(id).catch((e: unknown) => toast.error(errorText(e, FAILED)));
    setBusy(false);
  };

  const preview = announcementMessages(form.messagesText)[0] ?? 'Your message here';
  const footer = (
    <>
      <button type="button" className="op-dialog-button" onClick={close}>
        Cancel
      </button>
      <button type="button" className="op-dialog-button op-dialog-primary" disabled={!canSave} onClick={() => void save()}>
        Save
      </button>
    </>
  );

  return (
    <DialogFrame name="Announcement editor" title={presentationId === null ? 'New announcement' : 'Edit announcement'} footer={footer} onClose={close}>
      <div className="an-form">
        <Field label="Name">
          {(id) => <input id={id} className="op-field-input" placeholder="e.g. Sunday notices" value={form.title} onChange={(e) => change({ title: e.target.value })} />}
        </Field>
        <Field label="Messages (one per line)">
          {(id) => (
            <textarea
              id={id}
              className="op-field-input"
              rows={4}
              placeholder={'Youth group meets Tuesday 7pm\nPotluck this Sunday after service'}
              value={form.messagesText}
              onChange={(e) => change({ messagesText: e.target.value })}
            />
          )}
        </Field>
        <div className="an-row">
          <Field label="Position">
            {(id) => (
              <select id={id} className="op-field-input" value={form.position} onChange={(e) => change({ position: e.target.value === 'top' ? 'top' : 'bottom' })}>
                <option value="bottom">Bottom</option>
                <option value="top">Top</option>
              </select>
            )}
          </Field>
          <div className="op-field">
            <span className="op-field-label">Style</span>
            <div className="an-colours">
              <input className="op-color-input" type="color" title="Background color" aria-label="Background color" value={form.bgColor} onChange={(e) => change({ bgColor: e.target.value })} />
              <input className="op-color-input" type="color" title="Text color" aria-label="Text color" value={form.textColor} onChange={(e) => change({ textColor: e.target.value })} />
            </div>
          </div>
        </div>
        <AnnouncementTiming form={form} onChange={change} />
        <div className="op-field">
          <span className="op-field-label">PREVIEW</span>
          <div className="an-preview" style={{ background: form.bgColor, color: form.textColor }} data-cr-announcement-preview="">
            {preview}
          </div>
        </div>
      </div>
    </DialogFrame>
  );
}
