import { Plus } from 'lucide-react';
import type { SermonSlide } from './sermonText';

// Slide by slide, each with speaker notes that are never projected.
export function SermonSlidesMode({ slides, onChange }: { slides: SermonSlide[]; onChange: (slides: SermonSlide[]) => void }) {
  const update = (i: number, change: Partial<SermonSlide>) => onChange(slides.map((s, j) => (j === i ? { ...s, ...change } : s)));
  return (
    <div className="sme-mode">
      <div className="sme-mode-head">
        <span className="sme-mode-label">Slides</span>
        <button type="button" className="sme-button sme-small" onClick={() => onChange([...slides, { text: '', notes: '' }])}>
          <Plus size={14} aria-hidden />
          Add slide
        </button>
      </div>
      {slides.map((s, i) => (
        <div className="sme-card" key={i} data-cr-slide-card={i + 1}>
          <div className="sme-card-head">
            <span className="sme-card-number">Slide {i + 1}</span>
            <button
              type="button"
              className="sme-button sme-small"
              disabled={slides.length === 1}
              onClick={() => onChange(slides.filter((_, j) => j !== i))}
            >
              Remove
            </button>
          </div>
          <textarea
            className="op-field-input"
            rows={3}
            aria-label={`Slide ${i + 1} text`}
            placeholder="One line per row — what's projected on screen."
            value={s.text}
            onChange={(e) => update(i, { text: e.target.value })}
          />
          <textarea
            className="op-field-input sme-notes"
            rows={2}
            aria-label={`Slide ${i + 1} notes`}
            placeholder="Speaker notes (optional) — visible to you only, never projected."
            value={s.notes}
            onChange={(e) => update(i, { notes: e.target.value })}
          />
        </div>
      ))}
    </div>
  );
}
