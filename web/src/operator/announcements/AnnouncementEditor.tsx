import { errorText } from '../../shared/errorText';
import { useInvalidate } from '../../shared/query/useQuery';
import { toast } from '../toast';
import { DialogFrame } from '../common/DialogFrame';
import { EditorStatus } from '../common/EditorStatus';
import { Field } from '../common/Field';
import { useEditor } from '../common/useEditor';
import { presentationLoad } from '../sermons/storedPresentation';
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
  const invalidate = useInvalidate();
  const editor = useEditor({
    blank: () => announcementDefaults,
    load: presentationLoad(presentationId, formFromPresentation),
    loadFailed: 'Could not open the announcement',
    onClose,
  });
  const form = editor.draft;
  const change = (c: Partial<AnnouncementForm>) => editor.setDraft((f) => ({ ...f, ...c }));
  const canSave = canSaveAnnouncement(form) && editor.ready;

  const save = () =>
    editor.submit(async (copy) => {
      if (!canSaveAnnouncement(copy)) return false;
      let id: string;
      try {
        id = await window.api.saveAnnouncement(announcementInput(copy, presentationId));
      } catch (e) {
        toast.error(errorText(e, FAILED));
        return false;
      }
      invalidate('listAnnouncements');
      // The menu closes the dialog before it starts the banner; that failure still says so.
      await onSaved(id).catch((e: unknown) => toast.error(errorText(e, FAILED)));
      return true;
    });

  const preview = announcementMessages(form.messagesText)[0] ?? 'Your message here';
  const footer = (
    <>
      <button type="button" className="op-dialog-button" onClick={editor.close}>
        Cancel
      </button>
      {editor.phase !== 'failed' && (
        <button type="button" className="op-dialog-button op-dialog-primary" disabled={!canSave} onClick={() => void save()}>
          Save
        </button>
      )}
    </>
  );

  return (
    <DialogFrame name="Announcement editor" title={presentationId === null ? 'New announcement' : 'Edit announcement'} footer={footer} onClose={editor.close}>
      <EditorStatus phase={editor.phase} error={editor.error} loading="Loading the announcement…" onRetry={editor.retry} />
      {editor.phase !== 'failed' && (
      <fieldset className="an-form op-editor-fields" disabled={editor.phase !== 'ready'}>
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
        </fieldset>
      )}
    </DialogFrame>
  );
}
