import type { Dispatch, SetStateAction } from 'react';
import { Plus, Tag } from 'lucide-react';
import { SectionCard } from './SectionCard';
import { addSection, duplicatePositions, isUntagged, removeSection, updateSection, type SongDraft } from './songDraft';

export interface TagStepProps {
  draft: SongDraft;
  setDraft: Dispatch<SetStateAction<SongDraft>>;
}

export function TagStep({ draft, setDraft }: TagStepProps) {
  const duplicates = duplicatePositions(draft.sections);
  const appears = (at: number) => draft.arrangementIndices.filter((p) => p === at).length;
  const otherLabels = (at: number) => new Set(draft.sections.filter((_, i) => i !== at).map((s) => s.label));
  return (
    <div className="se-tag">
      <div className="se-step-head">
        <h3>Sections</h3>
        <button type="button" className="se-button" onClick={() => setDraft(addSection)}>
          <Plus size={14} aria-hidden />
          Add section
        </button>
      </div>
      {draft.sections.some(isUntagged) && (
        <div className="se-accent se-hint">
          <Tag size={14} aria-hidden />
          Pick a tag for every section — then it's ready to save.
        </div>
      )}
      {duplicates.size > 0 && (
        <div className="se-dim se-hint">Two sections share a name — fine to save (they stay separate), just easier to mix up.</div>
      )}
      {draft.sections.map((section, i) => (
        <SectionCard
          key={i}
          section={section}
          duplicate={duplicates.has(i)}
          appears={appears(i)}
          otherLabels={otherLabels(i)}
          onChange={(change) => setDraft((d) => updateSection(d, i, change))}
          onRemove={() => setDraft((d) => removeSection(d, i))}
        />
      ))}
    </div>
  );
}
