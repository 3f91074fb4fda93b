import type { SermonSlide } from './sermonText';

// The slides as they will be stored, notes under a rule.
export function SermonPreview({ slides }: { slides: SermonSlide[] }) {
  return (
    <aside className="se-preview" aria-label="Slide preview">
      <div className="se-preview-title">SLIDE PREVIEW ({slides.length})</div>
      {slides.map((s, i) => (
        <div className="se-preview-card" key={i} data-cr-preview={i + 1}>
          <div className="se-preview-number">Slide {i + 1}</div>
          <div className={s.text.trim() === '' ? 'se-preview-text se-preview-empty' : 'se-preview-text'}>{s.text.trim() === '' ? '(empty)' : s.text}</div>
          {s.notes.trim() !== '' && <div className="se-preview-notes">{s.notes}</div>}
        </div>
      ))}
    </aside>
  );
}
