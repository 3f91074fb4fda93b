import { Clock } from 'lucide-react';
import type { AppSettings } from '../settings';
import { optionLabel } from './settingsLabels';
import { SettingsSection } from './SettingsSection';
import type { SettingWriter } from './useSettingWriter';

const POSITIONS = ['top-left', 'top-right', 'bottom-left', 'bottom-right'] as const;

export interface ClockSectionProps {
  settings: AppSettings;
  writer: SettingWriter;
}

export function ClockSection({ settings, writer }: ClockSectionProps) {
  const { clockEnabled, clockPosition } = settings;
  return (
    <SettingsSection title="Clock" icon={<Clock size={16} aria-hidden />}>
      <label className="op-check">
        <input type="checkbox" checked={clockEnabled} onChange={(e) => void writer.setClock(e.target.checked, clockPosition)} />
        Show a live clock on the output
      </label>
      <p className="op-settings-note">
        Small, styled like the scripture reference — shifts out of the way automatically if a reference badge is showing in the same corner.
      </p>
      <div className="op-clock-positions" role="group" aria-label="Clock position">
        {POSITIONS.map((p) => (
          <button
            type="button"
            key={p}
            className={clockPosition === p ? 'op-selected' : undefined}
            aria-pressed={clockPosition === p}
            disabled={!clockEnabled}
            onClick={() => void writer.setClock(clockEnabled, p)}
          >
            {optionLabel(p)}
          </button>
        ))}
      </div>
    </SettingsSection>
  );
}
