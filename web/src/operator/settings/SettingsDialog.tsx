import { useCallback, useState } from 'react';
import { useQuery } from '../../shared/query/useQuery';
import type { AppSettings } from '../settings';
import { AboutSection } from './AboutSection';
import { AppearanceSection } from './AppearanceSection';
import { BehaviorSection } from './BehaviorSection';
import { BibleVersionsSection } from './BibleVersionsSection';
import type { Translation } from './bibleVersions';
import { ClockSection } from './ClockSection';
import { ConnectPhoneSection } from './ConnectPhoneSection';
import { DialogFrame } from '../common/DialogFrame';
import { OutputDisplaySection } from './OutputDisplaySection';
import { PresentationDefaultsSection } from './PresentationDefaultsSection';
import { ShortcutsSection } from './ShortcutsSection';
import { StageDisplaySection } from './StageDisplaySection';
import { useOutputDisplay } from './useOutputDisplay';
import { useSettingWriter } from './useSettingWriter';
import './settingsDialog.css';

const NO_TRANSLATIONS: Translation[] = [];

export interface SettingsDialogProps {
  settings: AppSettings;
  onClose: () => void;
}

// The panel's text size while the text-size slider is dragged: the page's size at the
// start of the drag, so the slider stays where the pointer holds it.
function rootFontSize(): string {
  return getComputedStyle(document.documentElement).fontSize;
}

export function SettingsDialog({ settings, onClose }: SettingsDialogProps) {
  const output = useOutputDisplay();
  const writer = useSettingWriter();
  const bibles = useQuery('listBibles', []);
  const translations = bibles.data ?? NO_TRANSLATIONS;
  const [heldFontSize, setHeldFontSize] = useState<string | undefined>(undefined);
  const onDragging = useCallback((dragging: boolean) => setHeldFontSize(dragging ? rootFontSize() : undefined), []);

  const footer = (
    <button type="button" className="op-dialog-button" onClick={onClose}>
      Done
    </button>
  );
  return (
    <DialogFrame title="Settings" onClose={onClose} backdropCloses footer={footer} fontSize={heldFontSize}>
      <OutputDisplaySection displays={output.displays} choice={output.choice} onChoose={output.choose} />
      <ConnectPhoneSection />
      <StageDisplaySection />
      <AppearanceSection settings={settings} writer={writer} onDragging={onDragging} />
      <PresentationDefaultsSection settings={settings} translations={translations} writer={writer} />
      <BibleVersionsSection translations={translations} hidden={settings.hiddenTranslationIds} writer={writer} />
      <BehaviorSection settings={settings} writer={writer} />
      <ClockSection settings={settings} writer={writer} />
      <ShortcutsSection />
      <AboutSection />
    </DialogFrame>
  );
}
