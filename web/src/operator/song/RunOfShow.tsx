import type { Dispatch, SetStateAction } from 'react';
import { ArrowDown, ArrowUp, X } from 'lucide-react';
import { SectionPill } from './SectionPill';
import { moveEntry, removeEntry, type SongDraft } from './songDraft';

type SetDraft = Dispatch<SetStateAction<SongDraft>>;

export interface RunOfShowProps {
  draft: SongDraft;
  setDraft: SetDraft;
}

export function RunOfShow({ draft, setDraft }: RunOfShowProps) {
  const entries = draft.arrangementIndices;
  return (
    <div className="se-run" role="list" aria-label="Run of show">
      {entries.map((position, at) => {
        const section = draft.sections[position];
        if (!section) return null;
        return (
          <SectionPill
            key={at}
            kind={section.kind}
            label={section.label}
            role="listitem"
            before={<span className="se-run-place">{at + 1}</span>}
            after={<EntryButtons at={at} count={entries.length} setDraft={setDraft} />}
          />
        );
      })}
    </div>
  );
}

function EntryButtons({ at, count, setDraft }: { at: number; count: number; setDraft: SetDraft }) {
  return (
    <span className="se-run-buttons">
      <button type="button" title="Move up" aria-label="Move up" disabled={at === 0} onClick={() => setDraft((d) => moveEntry(d, at, -1))}>
        <ArrowUp size={14} aria-hidden />
      </button>
      <button type="button" title="Move down" aria-label="Move down" disabled={at === count - 1} onClick={() => setDraft((d) => moveEntry(d, at, 1))}>
        <ArrowDown size={14} aria-hidden />
      </button>
      <button type="button" title="Remove" aria-label="Remove" disabled={count <= 1} onClick={() => setDraft((d) => removeEntry(d, at))}>
        <X size={14} aria-hidden />
      </button>
    </span>
  );
}
