import { Monitor } from 'lucide-react';
import { SettingsSection } from './SettingsSection';

export function StageDisplaySection() {
  return (
    <SettingsSection title="Stage display" icon={<Monitor size={16} aria-hidden />}>
      <p className="op-settings-text">
        <span className="op-beta-badge">Beta</span>
        Temporarily unavailable — the stage display (a backstage readout for the worship team and pastor) is disabled while we resolve a bug
        it can trigger on Windows. It will return as an opt-in feature in a future update.
      </p>
    </SettingsSection>
  );
}
