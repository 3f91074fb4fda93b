import type { Theme } from '../types';
import { OverlayPlaceholder } from './Placeholder';

export interface SermonEditorProps {
  presentationId: string | null;
  folderId: string | null;
  themes: Theme[];
  onClose: () => void;
  onSaved: () => void;
}

export function SermonEditor(props: SermonEditorProps) {
  return <OverlayPlaceholder name="Sermon editor" onClose={props.onClose} />;
}
