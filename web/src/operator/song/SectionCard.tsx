import type { CSSProperties } from 'react';
import { kindColour, PRESETS, type SectionDraft } from './songDraft';

export interface SectionCardProps {
  section: SectionDraft;
  duplicate: boolean;
  // How many times the arrangement plays this section.
  appears: number;
  // Labels that other sections carry.
  otherLabels: Set<string>;
  onChange: (change: Partial<SectionDraft>) => void;
  onRemove: () => void;
}

const TEXT_PLACEHOLDER = 'Lyrics — one line per row.\nLeave a blank line to start a new slide.';
const DUPLICATE_TIP = 'Another section already uses this name — picking it will flag both as duplicates';

const colour = (kind: string) => ({ '--se-kind': kindColour(kind) }) as CSSProperties;

export function SectionCard({ section, duplicate, appears, otherLabels, onChange, onRemove }: SectionCardProps) {
  const tagged = section.label.trim() !== '';
  return (
    <div className={`se-card${duplicate ? ' se-card-duplicate' : ''}`} style={colour(section.kind)} data-se-section="">
      <div className="se-card-row">
        <input
          className={`se-label${tagged ? ' se-label-tagged' : ''}`}
          aria-label="Section name"
          placeholder="Untagged — name this section"
          value={section.label}
          onChange={(e) => onChange({ label: e.target.value })}
        />
        {duplicate && <span className="se-accent se-small">duplicate</span>}
        {appears > 1 && <span className="se-appears">appears {appears}×</span>}
        <span className="se-flex-gap" />
        <button type="button" className="se-button se-quiet" onClick={onRemove}>
          Remove
        </button>
      </div>
      <div className="se-presets">
        {PRESETS.map((p) => (
          <button
            type="button"
            key={p.label}
            className={`se-preset${section.label === p.label ? ' se-preset-on' : ''}`}
            style={colour(p.kind)}
            title={otherLabels.has(p.label) ? DUPLICATE_TIP : undefined}
            onClick={() => onChange({ label: p.label, kind: p.kind })}
          >
            {p.label}
          </button>
        ))}
      </div>
      <textarea
        className="se-input"
        rows={4}
        aria-label={`Lyrics of ${tagged ? section.label : 'the untagged section'}`}
        placeholder={TEXT_PLACEHOLDER}
        value={section.text}
        onChange={(e) => onChange({ text: e.target.value })}
      />
    </div>
  );
}
