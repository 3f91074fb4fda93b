import type { AppSettings } from '../settings';
import { SettingsSection } from './SettingsSection';
import type { SettingWriter } from './useSettingWriter';

export interface BehaviorSectionProps {
  settings: AppSettings;
  writer: SettingWriter;
}

export function BehaviorSection({ settings, writer }: BehaviorSectionProps) {
  return (
    <SettingsSection title="Behavior">
      <label className="op-check">
        <input
          type="checkbox"
          checked={settings.confirmBeforeDelete}
          onChange={(e) => void writer.set('confirmBeforeDelete', e.target.checked)}
        />
        Confirm before deleting media, folders, or themes
      </label>
      <label className="op-check">
        <input
          type="checkbox"
          checked={settings.keepOutputOnClose}
          onChange={(e) => void writer.set('keepOutputOnClose', e.target.checked)}
        />
        Keep the live output screen open when this window closes
      </label>
      <p className="op-settings-note">
        Off (recommended): closing this window quits Cantoradiant completely — nothing is left on the projector. On: the output screen stays
        up for presenting and this window is hidden or closed — bring it back from the dock (macOS) or a fresh launch.
      </p>
    </SettingsSection>
  );
}
