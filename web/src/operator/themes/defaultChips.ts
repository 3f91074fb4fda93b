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

// The answer of "themes:defaults"; anything that is not such a record keeps what was known.
export function readDefaults(answer: unknown, known: ThemeDefaults): ThemeDefaults {
  if (!answer || typeof answer !== 'object' || Array.isArray(answer)) return known;
  const a = answer as Record<string, unknown>;
  const id = (v: unknown) => (typeof v === 'string' ? v : null);
  return { song: id(a.song), scripture: id(a.scripture), sermon: id(a.sermon) };
}
