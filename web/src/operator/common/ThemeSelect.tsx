import type { Theme } from '../types';

export interface ThemeSelectProps {
  id?: string;
  className: string;
  themes: Theme[];
  // null: no theme of its own, the app's default.
  value: string | null;
  onChange: (themeId: string | null) => void;
}

// "— App default —" first, then every theme by name.
export function ThemeSelect({ id, className, themes, value, onChange }: ThemeSelectProps) {
  return (
    <select id={id} className={className} value={value ?? ''} onChange={(e) => onChange(e.target.value === '' ? null : e.target.value)}>
      <option value="">— App default —</option>
      {themes.map((t) => (
        <option key={t.id} value={t.id}>
          {t.name}
        </option>
      ))}
    </select>
  );
}
