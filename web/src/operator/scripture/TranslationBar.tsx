import type { BibleTranslation, SplitMode } from './types';

export interface TranslationBarProps {
  translations: BibleTranslation[];
  translationId: string | null;
  onTranslation: (id: string) => void;
  mode: SplitMode;
  onMode: (mode: SplitMode) => void;
}

const MODES: ReadonlyArray<readonly [SplitMode, string]> = [
  ['auto', 'Auto-fit slides (recommended)'],
  ['per-verse', '1 verse / slide'],
  ['per-range', '3 verses / slide'],
];

// Who holds the translation's rights and under which licence, the parts that are given.
export function attribution(t: BibleTranslation | undefined): string {
  return [t?.copyrightHolder, t?.license].filter((part): part is string => typeof part === 'string' && part !== '').join(' · ');
}

export function TranslationBar({ translations, translationId, onTranslation, mode, onMode }: TranslationBarProps) {
  const credit = attribution(translations.find((t) => t.id === translationId));
  return (
    <div className="op-sc-bar">
      <select
        className="op-search op-sc-select"
        aria-label="Translation"
        value={translationId ?? ''}
        disabled={translations.length === 0}
        onChange={(e) => onTranslation(e.target.value)}
      >
        {translations.map((t) => (
          <option key={t.id} value={t.id}>
            {t.name}
          </option>
        ))}
      </select>
      {credit !== '' && <div className="op-sc-credit">{credit}</div>}
      <select
        className="op-search op-sc-select"
        aria-label="Slides"
        title="How a passage is chunked into slides"
        value={mode}
        onChange={(e) => onMode(e.target.value as SplitMode)}
      >
        {MODES.map(([value, label]) => (
          <option key={value} value={value}>
            {label}
          </option>
        ))}
      </select>
    </div>
  );
}
