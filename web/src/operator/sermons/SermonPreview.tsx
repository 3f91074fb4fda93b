import type { SermonSlide } from './sermonText';

// The slides as they will be stored, notes under a rule.
export function SermonPreview({ slides }: { slides: SermonSlide[] }) {
  return (
    <aside className="sme-preview" aria-label="Slide preview">
      <div className="sme-preview-title">SLIDE PREVIEW ({slides.length})</div>
      {slides.map((s, i) => (
        <div className="sme-preview-card" key={i} data-cr-preview={i + 1}>
          <div className="sme-preview-number">Slide {i + 1}</div>
          <div className={s.text.trim() === '' ? 'sme-preview-text sme-preview-empty' : 'sme-preview-text'}>{s.text.trim() === '' ? '(empty)' : s.text}</div>
          {s.notes.trim() !== '' && <div className="sme-preview-notes">{s.notes}</div>}
        </div>
      ))}
    </aside>
  );
}
