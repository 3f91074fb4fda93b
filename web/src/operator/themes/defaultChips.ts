// The default theme of each presentation type, as the theme cards show and set it.
import type { DefaultType, ThemeDefaults } from '../../shared/records';

export type { DefaultType, ThemeDefaults };

export const NO_DEFAULTS: ThemeDefaults = { song: null, scripture: null, sermon: null };

export const DEFAULT_CHIPS: ReadonlyArray<{ type: DefaultType; label: string }> = [
  { type: 'song', label: 'Songs' },
  { type: 'scripture', label: 'Scripture' },
  { type: 'sermon', label: 'Sermon' },
];

export const chipTitle = (label: string) => `Set as the default theme for ${label.toLowerCase()}`;

// A second click on the chip of the current default clears it.
export function nextDefault(defaults: ThemeDefaults, type: DefaultType, themeId: string): string | null {
  return defaults[type] === themeId ? null : themeId;
}

