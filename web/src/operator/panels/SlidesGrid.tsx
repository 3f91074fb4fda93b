import type { LiveState } from '../../shared/types';
import { PanelPlaceholder } from './Placeholder';

export interface SlidesGridProps {
  state: LiveState | null;
}

export function SlidesGrid(_props: SlidesGridProps) {
  return <PanelPlaceholder name="Slides" />;
}
