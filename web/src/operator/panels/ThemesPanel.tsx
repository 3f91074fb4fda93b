import type { Theme } from '../types';
import { PanelPlaceholder } from './Placeholder';

export interface ThemesPanelProps {
  themes: Theme[];
  // Reloads the theme list; rejects when the reload fails.
  onThemesChanged: () => Promise<void>;
  confirmBeforeDelete: boolean;
}

export function ThemesPanel(_props: ThemesPanelProps) {
  return <PanelPlaceholder name="Themes" />;
}
