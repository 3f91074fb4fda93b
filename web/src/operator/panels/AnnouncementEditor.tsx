import { OverlayPlaceholder } from './Placeholder';

export interface AnnouncementEditorProps {
  presentationId: string | null;
  onClose: () => void;
  // Rejects when starting the saved announcement as the banner fails.
  onSaved: (id: string) => Promise<void>;
}

export function AnnouncementEditor(props: AnnouncementEditorProps) {
  return <OverlayPlaceholder name="Announcement editor" onClose={props.onClose} />;
}
