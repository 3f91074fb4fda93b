import type { AppSettings } from '../settings';
import { visibleTranslations, type Translation } from './bibleVersions';
import { SettingsSection } from './SettingsSection';
import { useHeldValue } from './useHeldValue';
import type { SettingWriter } from './useSettingWriter';

export interface PresentationDefaultsSectionProps {
  settings: AppSettings;
  translations: Translation[];
  writer: SettingWriter;
}

export function PresentationDefaultsSection({ settings, translations, writer }: PresentationDefaultsSectionProps) {
  const lines = useHeldValue(String(settings.defaultLinesPerSlide));
  return (
    <SettingsSection title="Presentation defaults">
      <div className="op-field-pair">
        <label className="op-field">
          <span className="op-field-label">Default Bible translation</span>
          <select
            className="op-field-input"
            value={settings.defaultTranslationId ?? ''}
            onChange={(e) => void writer.set('defaultTranslationId', e.target.value === '' ? null : e.target.value)}
          >
            <option value="">— First available —</option>
            {visibleTranslations(translations, settings.hiddenTranslationIds).map((t) => (
              <option key={t.id} value={t.id}>
                {t.name}
              </option>
            ))}
          </select>
        </label>
        <label className="op-field">
          <span className="op-field-label">Default lines per slide</span>
          <input
            className="op-field-input"
            type="number"
            min={1}
            max={8}
            value={lines.shown}
            onFocus={() => lines.hold(true)}
            onBlur={() => lines.hold(false)}
            onChange={(e) => {
              const text = e.target.value;
              lines.change(text, writer.set('defaultLinesPerSlide', text.trim() === '' ? 0 : Number(text)));
            }}
          />
        </label>
      </div>
      <p className="op-settings-note">Applies to new songs only — existing songs keep their own saved value.</p>
    </SettingsSection>
  );
}
