import { useCallback, useEffect, useState } from 'react';
import type { AppSettings } from '../settings';
import { AboutSection } from './AboutSection';
import { AppearanceSection } from './AppearanceSection';
import { BehaviorSection } from './BehaviorSection';
import { BibleVersionsSection } from './BibleVersionsSection';
import { readTranslations, type Translation } from './bibleVersions';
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

export interface SettingsDialogProps {
  settings: AppSettings;
  // Reloads the settings; rejects when the reload fails.
  onSettingsChanged: () => Promise<void>;
  onClose: () => void;
}

// The panel's text size while the text-size slider is dragged: the page's size at the
// start of the drag, so the slider stays where the pointer holds it.
function rootFontSize(): string {
  return getComputedStyle(document.documentElement).fontSize;
}

export function SettingsDialog({ settings, onSettingsChanged, onClose }: SettingsDialogProps) {
  const output = useOutputDisplay();
  const writer = useSettingWriter(onSettingsChanged);
  const [translations, setTranslations] = useState<Translation[]>([]);
  const [heldFontSize, setHeldFontSize] = useState<string | undefined>(undefined);
  const onDragging = useCallback((dragging: boolean) => setHeldFontSize(dragging ? rootFontSize() : undefined), []);

  useEffect(() => {
    let live = true;
    window.api.listBibles().then(
      (v: unknown) => live && setTranslations(readTranslations(v)),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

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
