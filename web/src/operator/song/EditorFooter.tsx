export interface EditorFooterProps {
  step: number;
  loaded: boolean;
  canSave: boolean;
  // False after a failed load: nothing may be written over the stored song.
  offersSave: boolean;
  // Loaded and no save or delete on its way.
  ready: boolean;
  onStep: (step: number) => void;
  onDelete: () => void;
  onCancel: () => void;
  onSave: () => void;
}

export function EditorFooter({ step, loaded, canSave, offersSave, ready, onStep, onDelete, onCancel, onSave }: EditorFooterProps) {
  return (
    <>
      {offersSave && step > 0 && (
        <button type="button" className="se-button" onClick={() => onStep(step - 1)}>
          ← Back
        </button>
      )}
      <span className="se-flex-gap" />
      {loaded && (
        <button type="button" className="se-button se-danger" disabled={!ready} onClick={onDelete}>
          Delete song
        </button>
      )}
      <button type="button" className="se-button" onClick={onCancel}>
        Cancel
      </button>
      {!offersSave ? null : step < 2 ? (
        <button type="button" className="se-button se-primary" onClick={() => onStep(step + 1)}>
          Next →
        </button>
      ) : (
        <button type="button" className="se-button se-primary" disabled={!canSave || !ready} onClick={onSave}>
          Save song
        </button>
      )}
    </>
  );
}
