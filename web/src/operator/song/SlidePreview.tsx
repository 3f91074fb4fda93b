import type { CSSProperties } from 'react';
import { kindColour, previewSlides, type SongDraft } from './songDraft';

export function SlidePreview({ draft }: { draft: SongDraft }) {
  const slides = previewSlides(draft);
  return (
    <div className="se-preview">
      <h4 className="se-overline">SLIDE PREVIEW ({slides.length})</h4>
      <div className="se-preview-list">
        {slides.map((slide, i) => (
          <div key={i} className="se-preview-slide" style={{ '--se-kind': kindColour(slide.kind) } as CSSProperties}>
            <div className="se-preview-label">{slide.label}</div>
            {slide.lines.map((line, j) => (
              <div key={j} className="se-preview-line">
                {line}
              </div>
            ))}
          </div>
        ))}
      </div>
    </div>
  );
}
