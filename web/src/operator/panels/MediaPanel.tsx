import { PanelPlaceholder } from './Placeholder';

export interface MediaPanelProps {
  logoUrl: string | null;
  confirmBeforeDelete: boolean;
  // Answers whether the media was added, so that a success notice follows only then.
  onAddToSchedule: (id: string) => Promise<boolean>;
}

export function MediaPanel(_props: MediaPanelProps) {
  return <PanelPlaceholder name="Media" />;
}
