import { memo, useCallback } from 'react';
import { SlideView } from '../../shared/render/SlideView';
import { fallbackRenderTheme } from './liveModel';
import type { LiveState, Slide } from '../../shared/types';
import { useApi } from '../../shared/useApi';
import './live.css';

export interface SlidesGridProps {
  state: LiveState | null;
}

// One slide of the grid; it draws again only when its slide or its mark changes, not
// on every slide step.
const SlideButton = memo(function SlideButton({ slide, index, live, onPick }: { slide: Slide; index: number; live: boolean; onPick: (i: number) => void }) {
  return (
    <button
      type="button"
      className={`lv-slide${live ? ' lv-slide-live' : ''}`}
      title={slide.label || undefined}
      data-cr-slide={index}
      onClick={() => onPick(index)}
    >
      <span className="lv-slide-thumb">
        <SlideView slide={slide} theme={slide.theme ?? fallbackRenderTheme} scale={9} thumbnailBg />
      </span>
      <span className="lv-slide-caption">{slide.label || `Slide ${index + 1}`}</span>
    </button>
  );
});

// The previewed item's slides; a click sends one live.
export function SlidesGrid({ state }: SlidesGridProps) {
  const api = useApi();
  const slides = state?.previewSlides ?? [];
  const item = state?.previewItemIndex ?? -1;
  const liveItem = item >= 0 && item === state?.activeItemIndex;
  const goLive = useCallback(
    (i: number) => {
      if (item >= 0) api.goLive(item, i).catch(() => {});
    },
    [api, item],
  );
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
              <SlideButton key={`${slide.id}:${i}`} slide={slide} index={i} live={liveItem && i === state?.currentSlideIndex} onPick={goLive} />
            ))}
          </div>
        )}
      </div>
    </section>
  );
}
