import { verseLine } from './reference';
import type { BibleVerse } from './types';

export interface PassagePreviewProps {
  heading: string;
  // null while the verses are asked for.
  verses: BibleVerse[] | null;
  // No translation: nothing to preview.
  asked: boolean;
  usable: boolean;
  onAdd: (live: boolean) => void;
}

function previewText(verses: BibleVerse[] | null): string {
  if (verses === null) return '…';
  if (verses.length === 0) return 'No such verse in this translation.';
  return verses.map((v) => verseLine(v.verse, v.text)).join('  ');
}

export function PassagePreview({ heading, verses, asked, usable, onAdd }: PassagePreviewProps) {
  return (
    <div className="op-sc-preview">
      <div className="op-sc-preview-heading">{heading}</div>
      {asked && <div className="op-sc-preview-text">{previewText(verses)}</div>}
      <div className="op-sc-actions">
        <button type="button" className="op-sc-add" disabled={!usable} onClick={() => onAdd(false)}>
          Add (⏎)
        </button>
        <button type="button" className="op-sc-add-live" disabled={!usable} onClick={() => onAdd(true)}>
          Add + Live (⇧⏎)
        </button>
      </div>
    </div>
  );
}
