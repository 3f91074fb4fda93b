import { useId, useState } from 'react';
import { Search, Wand2 } from 'lucide-react';
import { LYRICS_HOST } from './lyricsHost';
import type { LyricsHit } from './lyricsHit';
import { LyricsSearch } from './LyricsSearch';

export interface LyricsImportProps {
  title: string;
  author: string;
  // Answers whether the sections were replaced.
  onSplitAndTag: (text: string) => Promise<boolean>;
  onPick: (hit: LyricsHit) => void;
}

const PLACEHOLDER =
  'Paste the whole song here — leave a blank line between verses/chorus/bridge.\n' +
  'A repeated chorus is detected automatically and only needs tagging once.';

export function LyricsImport({ title, author, onSplitAndTag, onPick }: LyricsImportProps) {
  const [text, setText] = useState('');
  const pasteId = useId();
  const pick = (hit: LyricsHit) => {
    setText(hit.plainLyrics);
    onPick(hit);
  };
  const split = async () => {
    if (await onSplitAndTag(text)) setText('');
  };
  return (
    <section className="se-import">
      <div className="se-import-head">
        <Search size={15} aria-hidden />
        <span className="se-strong">Find lyrics online</span>
        <span className="se-dim se-small">(uses the title &amp; author above · {LYRICS_HOST})</span>
      </div>
      <LyricsSearch title={title} author={author} onPick={pick} />
      <div className="se-divider">
        <span>or paste the full lyrics</span>
      </div>
      <div className="se-field">
        <label className="se-caption" htmlFor={pasteId}>
          Paste lyrics
        </label>
        <textarea id={pasteId} className="se-input" rows={6} placeholder={PLACEHOLDER} value={text} onChange={(e) => setText(e.target.value)} />
      </div>
      <div className="se-import-foot">
        <span className="se-dim se-small">This replaces your tagged sections with the split result.</span>
        <button type="button" className="se-button se-primary" disabled={text.trim() === ''} onClick={split}>
          <Wand2 size={14} aria-hidden />
          Split &amp; tag
        </button>
      </div>
    </section>
  );
}
