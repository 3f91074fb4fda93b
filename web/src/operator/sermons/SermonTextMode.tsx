import { splitSermonText } from './sermonText';

const PLACEHOLDER = [
  'New Beginning: Genesis 1:1',
  '',
  '1. God created the heavens and the earth',
  '2. The earth was formless and empty',
  '',
  '(a blank line above starts the next slide)',
].join('\n');

// The whole sermon as one text; a blank line starts the next slide.
export function SermonTextMode({ content, onChange }: { content: string; onChange: (content: string) => void }) {
  const count = splitSermonText(content).length;
  return (
    <div className="sme-mode">
      <div className="sme-mode-head">
        <span className="sme-mode-label">Content</span>
        <span className="sme-hint">Leave a blank line to start a new slide</span>
      </div>
      <textarea
        className="op-field-input sme-content"
        rows={16}
        aria-label="Content"
        placeholder={PLACEHOLDER}
        value={content}
        onChange={(e) => onChange(e.target.value)}
      />
      <div className="sme-hint" data-cr-slide-count="">
        {count} slide{count === 1 ? '' : 's'} · switch to Slides for per-slide speaker notes
      </div>
    </div>
  );
}
