import type { Dispatch, SetStateAction } from 'react';
import type { LyricsHit } from './lyricsHit';
import { LyricsImport } from './LyricsImport';
import type { SongDraft } from './songDraft';

export interface DetailsStepProps {
  draft: SongDraft;
  setDraft: Dispatch<SetStateAction<SongDraft>>;
  onSplitAndTag: (text: string) => Promise<boolean>;
  onPick: (hit: LyricsHit) => void;
}

const FIELDS = [
  ['title', 'Title'],
  ['author', 'Author(s)'],
  ['copyright', 'Copyright'],
  ['ccliNumber', 'CCLI number'],
] as const;

export function DetailsStep({ draft, setDraft, onSplitAndTag, onPick }: DetailsStepProps) {
  return (
    <div className="se-details">
      <div className="se-field-grid">
        {FIELDS.map(([key, caption]) => (
          <label key={key} className="se-field">
            <span className="se-caption">{caption}</span>
            <input
              className="se-input"
              value={draft[key]}
              onChange={(e) => {
                const value = e.target.value;
                setDraft((d) => ({ ...d, [key]: value }));
              }}
            />
          </label>
        ))}
      </div>
      <LyricsImport title={draft.title} author={draft.author} onSplitAndTag={onSplitAndTag} onPick={onPick} />
    </div>
  );
}
