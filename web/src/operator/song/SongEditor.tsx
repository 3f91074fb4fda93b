import { useState } from 'react';
import type { Theme } from '../types';
import { DialogFrame } from '../common/DialogFrame';
import { useGuardedClose } from '../useGuardedClose';
import { ArrangeStep } from './ArrangeStep';
import { DetailsStep } from './DetailsStep';
import { EditorFooter } from './EditorFooter';
import { canSave } from './songDraft';
import { SongSidebar } from './SongSidebar';
import { StepBar } from './StepBar';
import { TagStep } from './TagStep';
import { useSongActions } from './useSongActions';
import { useSongDraft } from './useSongDraft';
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
  const { draft, setDraft, dirty } = useSongDraft(songId, defaultLinesPerSlide);
  const [step, setStep] = useState(0);
  const actions = useSongActions({ songId, draft, setDraft, confirmBeforeDelete, onSaved, onSplit: () => setStep(1) });
  const close = useGuardedClose(dirty, onClose);
  const title = songId === null ? 'New song' : 'Edit song';

  return (
    <DialogFrame
      title={title}
      name="Song editor"
      onClose={close}
      backdropCloses
      width={68}
      height={50}
      flush
      footer={
        <EditorFooter
          step={step}
          loaded={songId !== null}
          canSave={canSave(draft)}
          busy={actions.busy}
          onStep={setStep}
          onDelete={actions.remove}
          onCancel={close}
          onSave={actions.save}
        />
      }
    >
      <StepBar step={step} onStep={setStep} />
      <div className="se-body">
        <div className="se-main">
          {step === 0 && <DetailsStep draft={draft} setDraft={setDraft} onSplitAndTag={actions.splitAndTag} onPick={actions.pick} />}
          {step === 1 && <TagStep draft={draft} setDraft={setDraft} />}
          {step === 2 && <ArrangeStep draft={draft} setDraft={setDraft} />}
        </div>
        <SongSidebar draft={draft} setDraft={setDraft} themes={themes} />
      </div>
    </DialogFrame>
  );
}
