import { BookOpen, Eye, EyeOff } from 'lucide-react';
import { toast } from '../toast';
import { toggleHidden, type Translation } from './bibleVersions';
import { SettingsSection } from './SettingsSection';
import type { SettingWriter } from './useSettingWriter';

export interface BibleVersionsSectionProps {
  translations: Translation[];
  hidden: string[];
  writer: SettingWriter;
}

export function BibleVersionsSection({ translations, hidden, writer }: BibleVersionsSectionProps) {
  const toggle = (id: string) => {
    const next = toggleHidden(translations, hidden, id);
    if (!next) {
      toast.error('At least one Bible version must stay visible');
      return;
    }
    void writer.set('hiddenTranslationIds', next);
  };
  return (
    <SettingsSection title="Bible versions" icon={<BookOpen size={16} aria-hidden />}>
      <p className="op-settings-text">
        Hide translations you don't use — they disappear from the Scripture tab and the default-translation picker above, but stay installed
        (toggle back on any time).
      </p>
      {translations.length === 0 ? (
        <p className="op-settings-text">Loading…</p>
      ) : (
        <div className="op-choice-list">
          {translations.map((t) => {
            const isHidden = hidden.includes(t.id);
            return (
              <button
                type="button"
                key={t.id}
                className={`op-version${isHidden ? ' op-hidden' : ''}`}
                aria-pressed={!isHidden}
                onClick={() => toggle(t.id)}
              >
                <span className="op-version-name">{t.name}</span>
                <span className="op-version-language">{t.language}</span>
                {isHidden ? <EyeOff size={16} className="op-version-eye" aria-hidden /> : <Eye size={16} className="op-version-eye" aria-hidden />}
              </button>
            );
          })}
        </div>
      )}
    </SettingsSection>
  );
}
