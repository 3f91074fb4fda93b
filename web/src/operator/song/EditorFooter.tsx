export interface EditorFooterProps {
  step: number;
  loaded: boolean;
  canSave: boolean;
  busy: boolean;
  onStep: (step: number) => void;
  onDelete: () => void;
  onCancel: () => void;
  onSave: () => void;
}

export function EditorFooter({ step, loaded, canSave, busy, onStep, onDelete, onCancel, onSave }: EditorFooterProps) {
  return (
    <>
      {step > 0 && (
        <button type="button" className="se-button" onClick={() => onStep(step - 1)}>
          ← Back
        </button>
      )}
      <span className="se-flex-gap" />
      {loaded && (
        <button type="button" className="se-button se-danger" disabled={busy} onClick={onDelete}>
          Delete song
        </button>
      )}
      <button type="button" className="se-button" onClick={onCancel}>
        Cancel
      </button>
      {step < 2 ? (
        <button type="button" className="se-button se-primary" onClick={() => onStep(step + 1)}>
          Next →
        </button>
      ) : (
        <button type="button" className="se-button se-primary" disabled={!canSave || busy} onClick={onSave}>
          Save song
        </button>
      )}
    </>
  );
}
