import { PanelPlaceholder } from './Placeholder';

export interface SermonsPanelProps {
  onAddToSchedule: (id: string) => Promise<boolean>;
  onEditSermon: (presentationId: string | null, folderId: string | null) => void;
  refreshSignal: number;
  confirmBeforeDelete: boolean;
}

export function SermonsPanel(_props: SermonsPanelProps) {
  return <PanelPlaceholder name="Sermons" />;
}
