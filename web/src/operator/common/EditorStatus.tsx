import type { EditorPhase } from './editorModel';
import './editorStatus.css';

export interface EditorStatusProps {
  phase: EditorPhase;
  error: string | null;
  // "Loading the song…"
  loading: string;
  onRetry: () => void;
}

// An editor's load, said above its fields: pending, or failed with a way to try again.
export function EditorStatus({ phase, error, loading, onRetry }: EditorStatusProps) {
  if (phase === 'loading') {
    return (
      <div className="op-editor-status" role="status" data-cr-editor-status="loading">
        {loading}
      </div>
    );
  }
  if (phase === 'failed') {
    return (
      <div className="op-editor-status op-editor-failed" role="alert" data-cr-editor-status="failed">
        <span>{error}</span>
        <button type="button" className="op-plain-button" onClick={onRetry}>
          Try again
        </button>
      </div>
    );
  }
  return null;
}
