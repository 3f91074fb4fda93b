import type { AppSettings } from '../settings';
import { OverlayPlaceholder } from './Placeholder';

export interface SettingsDialogProps {
  settings: AppSettings;
  // Reloads the settings; rejects when the reload fails.
  onSettingsChanged: () => Promise<void>;
  onClose: () => void;
}

export function SettingsDialog(props: SettingsDialogProps) {
  return <OverlayPlaceholder name="Settings" onClose={props.onClose} />;
}
