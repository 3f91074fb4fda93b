import type { LiveState } from '../../shared/types';
import { PanelPlaceholder } from './Placeholder';

export interface LivePanelProps {
  state: LiveState | null;
  stageLayout: boolean;
}

export function LivePanel(_props: LivePanelProps) {
  return <PanelPlaceholder name="Live" />;
}
