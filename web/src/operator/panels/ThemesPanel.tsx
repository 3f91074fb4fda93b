import type { Theme } from '../types';
import { PanelPlaceholder } from './Placeholder';

export interface ThemesPanelProps {
  themes: Theme[];
  onThemesChanged: () => void;
  confirmBeforeDelete: boolean;
}

export function ThemesPanel(_props: ThemesPanelProps) {
  return <PanelPlaceholder name="Themes" />;
}
