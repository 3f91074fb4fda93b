import type { Dispatch, SetStateAction } from 'react';
import { RepeatPicker } from './RepeatPicker';
import { RunOfShow } from './RunOfShow';
import { SectionPill } from './SectionPill';
import { appendEntry, duplicatePositions, isUntagged, setRepeats, type SongDraft } from './songDraft';

export interface ArrangeStepProps {
  draft: SongDraft;
  setDraft: Dispatch<SetStateAction<SongDraft>>;
}

export function ArrangeStep({ draft, setDraft }: ArrangeStepProps) {
  const tagged = draft.sections.flatMap((s, position) => (isUntagged(s) ? [] : [{ position, label: s.label }]));
  const toggle = (on: boolean) => setDraft((d) => setRepeats(d, on));
  return (
    <div className="se-arrange">
      <h3>Sections in this song</h3>
      <div className="se-pills">
        {draft.sections.map((s, i) => (
          <SectionPill key={i} kind={s.kind} label={s.label} />
        ))}
      </div>
      <label className="se-check">
        <input type="checkbox" checked={draft.useRepeats} onChange={(e) => toggle(e.target.checked)} />
        Repeat sections
      </label>
      {!draft.useRepeats && (
        <div className="se-dim se-hint">
          Every section plays once, top to bottom. Turn on to arrange repeats — a chorus between verses, and so on.
        </div>
      )}
      {draft.useRepeats && tagged.length > 0 && (
        <div className="se-repeat-row">
          <span>Repeat a section:</span>
          <RepeatPicker options={tagged} onAdd={(position) => setDraft((d) => appendEntry(d, position))} />
        </div>
      )}
      {draft.useRepeats && (
        <>
          <h4 className="se-overline">RUN OF SHOW</h4>
          <RunOfShow draft={draft} setDraft={setDraft} />
        </>
      )}
      {draft.sections.some(isUntagged) && (
        <div className="se-accent se-hint">Some sections still need a tag — back to “Tag Sections”.</div>
      )}
      {duplicatePositions(draft.sections).size > 0 && (
        <div className="se-dim se-hint">Two sections share a name — they stay separate when saved, but distinct names read easier.</div>
      )}
    </div>
  );
}
