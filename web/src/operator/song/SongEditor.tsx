import { useState } from 'react';
import type { Theme } from '../types';
import { DialogFrame } from '../common/DialogFrame';
import { EditorStatus } from '../common/EditorStatus';
import { useEditor } from '../common/useEditor';
import { ArrangeStep } from './ArrangeStep';
import { DetailsStep } from './DetailsStep';
import { EditorFooter } from './EditorFooter';
import { canSave, draftFromSong, newDraft } from './songDraft';
import { SongSidebar } from './SongSidebar';
import { StepBar } from './StepBar';
import { TagStep } from './TagStep';
import { useSongActions } from './useSongActions';
import './songEditor.css';

export interface SongEditorProps {
  songId: string | null;
  themes: Theme[];
  defaultLinesPerSlide: number;
  confirmBeforeDelete: boolean;
  onClose: () => void;
  onSaved: () => void;
}

export function SongEditor({ songId, themes, defaultLinesPerSlide, confirmBeforeDelete, onClose, onSaved }: SongEditorProps) {
  const editor = useEditor({
    blank: () => newDraft(defaultLinesPerSlide),
    load: songId === null ? null : () => window.api.getSong(songId).then((song) => song && draftFromSong(song)),
    loadFailed: 'Could not open the song',
    onClose,
  });
  const { draft, setDraft } = editor;
  const [step, setStep] = useState(0);
  const actions = useSongActions({ songId, editor, confirmBeforeDelete, onSaved, onSplit: () => setStep(1) });
  const title = songId === null ? 'New song' : 'Edit song';

  return (
    <DialogFrame
      title={title}
      name="Song editor"
      onClose={editor.close}
      backdropCloses
      width={68}
      height={50}
      flush
      footer={
        <EditorFooter
          step={step}
          loaded={songId !== null && editor.phase !== 'failed'}
          canSave={canSave(draft)}
          offersSave={editor.phase !== 'failed'}
          ready={editor.ready}
          onStep={setStep}
          onDelete={actions.remove}
          onCancel={editor.close}
          onSave={actions.save}
        />
      }
    >
      <div className="se-status">
        <EditorStatus phase={editor.phase} error={editor.error} loading="Loading the song…" onRetry={editor.retry} />
      </div>
      {editor.phase !== 'failed' && (
        <>
          <StepBar step={step} onStep={setStep} />
          <fieldset className="se-body op-editor-fields" disabled={editor.phase !== 'ready'}>
            <div className="se-main">
              {step === 0 && <DetailsStep draft={draft} setDraft={setDraft} onSplitAndTag={actions.splitAndTag} onPick={actions.pick} />}
              {step === 1 && <TagStep draft={draft} setDraft={setDraft} />}
              {step === 2 && <ArrangeStep draft={draft} setDraft={setDraft} />}
            </div>
            <SongSidebar draft={draft} setDraft={setDraft} themes={themes} />
          </fieldset>
        </>
      )}
    </DialogFrame>
  );
}
