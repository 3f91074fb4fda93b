import type { Theme } from '../types';
import { OverlayPlaceholder } from './Placeholder';

export interface SongEditorProps {
  songId: string | null;
  themes: Theme[];
  defaultLinesPerSlide: number;
  confirmBeforeDelete: boolean;
  onClose: () => void;
  onSaved: () => void;
}

export function SongEditor(props: SongEditorProps) {
  return <OverlayPlaceholder name="Song editor" onClose={props.onClose} />;
}
