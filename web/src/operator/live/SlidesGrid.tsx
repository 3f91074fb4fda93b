import { SlideView } from '../../shared/render/SlideView';
import { fallbackRenderTheme } from './liveModel';
import type { LiveState } from '../../shared/types';
import { useApi } from '../../shared/useApi';
import './live.css';

export interface SlidesGridProps {
  state: LiveState | null;
}

// The previewed item's slides; a click sends one live.
export function SlidesGrid({ state }: SlidesGridProps) {
  const api = useApi();
  const slides = state?.previewSlides ?? [];
  const item = state?.previewItemIndex ?? -1;
  const liveItem = item >= 0 && item === state?.activeItemIndex;
  const goLive = (i: number) => {
    if (item >= 0) api.goLive(item, i).catch(() => {});
  };
  return (
    <section className="lv-panel" data-cr-panel="slides">
      <header className="lv-header">
        <h2 className="lv-heading">Slides</h2>
        <span className="lv-hint">click a slide to send it live</span>
      </header>
      <div className="lv-slides">
        {slides.length === 0 ? (
          <div className="lv-empty">Select an item in the schedule to preview its slides.</div>
        ) : (
          <div className="cr-slide-grid lv-slide-grid">
            {slides.map((slide, i) => (
              <button
                type="button"
                key={`${slide.id}:${i}`}
                className={`lv-slide${liveItem && i === state?.currentSlideIndex ? ' lv-slide-live' : ''}`}
                title={slide.label || undefined}
                data-cr-slide={i}
                onClick={() => goLive(i)}
              >
                <span className="lv-slide-thumb">
                  <SlideView slide={slide} theme={slide.theme ?? fallbackRenderTheme} scale={9} thumbnailBg />
                </span>
                <span className="lv-slide-caption">{slide.label || `Slide ${i + 1}`}</span>
              </button>
            ))}
          </div>
        )}
      </div>
    </section>
  );
}
