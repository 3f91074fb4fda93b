import { useEffect } from 'react';
import type { AppSettings } from '../settings';
import { optionLabel, percentText } from './settingsLabels';
import { SettingsSection } from './SettingsSection';
import { useHeldValue } from './useHeldValue';
import type { SettingWriter } from './useSettingWriter';

const THEMES = ['light', 'dark', 'system'] as const;

export interface AppearanceSectionProps {
  settings: AppSettings;
  writer: SettingWriter;
  // The slider is being dragged (true) or let go (false).
  onDragging: (dragging: boolean) => void;
}

export function AppearanceSection({ settings, writer, onDragging }: AppearanceSectionProps) {
  const scale = useHeldValue(settings.uiFontScale);
  const { hold } = scale;

  const startDrag = () => {
    hold(true);
    onDragging(true);
    const end = () => {
      window.removeEventListener('pointerup', end, true);
      window.removeEventListener('pointercancel', end, true);
      hold(false);
      onDragging(false);
    };
    window.addEventListener('pointerup', end, true);
    window.addEventListener('pointercancel', end, true);
  };
  useEffect(() => () => onDragging(false), [onDragging]);

  return (
    <SettingsSection title="Appearance">
      <div className="op-field-label">Theme</div>
      <div className="op-segmented" role="group" aria-label="Theme">
        {THEMES.map((t) => (
          <button
            type="button"
            key={t}
            className={settings.uiTheme === t ? 'op-selected' : undefined}
            aria-pressed={settings.uiTheme === t}
            onClick={() => void writer.set('uiTheme', t)}
          >
            {optionLabel(t)}
          </button>
        ))}
      </div>
      <label className="op-field-label" htmlFor="op-ui-font-scale">
        UI text size · {percentText(scale.shown)}
      </label>
      <input
        id="op-ui-font-scale"
        className="op-slider"
        type="range"
        min={0.85}
        max={1.3}
        step={0.05}
        value={scale.shown}
        onPointerDown={startDrag}
        onChange={(e) => {
          const value = Number(e.target.value);
          scale.change(value, writer.set('uiFontScale', value));
        }}
      />
    </SettingsSection>
  );
}
