import type { LiveState, ScheduleItemView } from '../../shared/types';
import { PanelPlaceholder } from './Placeholder';

export interface SchedulePanelProps {
  state: LiveState | null;
  confirmBeforeDelete: boolean;
  onEditPresentation: (item: ScheduleItemView) => void;
}

export function SchedulePanel(_props: SchedulePanelProps) {
  return <PanelPlaceholder name="Schedule" />;
}
