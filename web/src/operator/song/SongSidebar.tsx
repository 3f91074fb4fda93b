import type { Dispatch, SetStateAction } from 'react';
import { ThemeSelect } from '../common/ThemeSelect';
import type { Theme } from '../types';
import { SlidePreview } from './SlidePreview';
import type { SongDraft } from './songDraft';

export interface SongSidebarProps {
  draft: SongDraft;
  setDraft: Dispatch<SetStateAction<SongDraft>>;
  themes: Theme[];
}

const MODES = [
  ['auto', 'Auto-fit'],
  ['rows', 'By rows'],
] as const;

// Beside every step: how the lyrics become slides, the default theme, and the slides.
export function SongSidebar({ draft, setDraft, themes }: SongSidebarProps) {
  const set = (change: Partial<SongDraft>) => setDraft((d) => ({ ...d, ...change }));
  return (
    <aside className="se-side">
      <div className="se-caption">Slide splitting</div>
      <div className="se-modes">
        {MODES.map(([mode, label]) => (
          <button
            type="button"
            key={mode}
            className={`se-mode${draft.slideMode === mode ? ' se-mode-on' : ''}`}
            aria-pressed={draft.slideMode === mode}
            onClick={() => set({ slideMode: mode })}
          >
            {label}
          </button>
        ))}
      </div>
      <div className="se-dim se-small">
        {draft.slideMode === 'rows' ? 'Split every N lines onto a new slide.' : 'Each stanza is one slide; the text shrinks to fit the screen.'}
      </div>
      {draft.slideMode === 'rows' && (
        <label className="se-field">
          <span className="se-caption">Lines per slide</span>
          <input
            className="se-input"
            type="number"
            min={1}
            max={8}
            value={Number.isNaN(draft.linesPerSlide) ? '' : draft.linesPerSlide}
            onChange={(e) => set({ linesPerSlide: e.target.valueAsNumber })}
          />
        </label>
      )}
      <label className="se-field">
        <span className="se-caption">Default theme</span>
        <ThemeSelect className="se-input" themes={themes} value={draft.defaultThemeId} onChange={(defaultThemeId) => set({ defaultThemeId })} />
      </label>
      <SlidePreview draft={draft} />
    </aside>
  );
}
