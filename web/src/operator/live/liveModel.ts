// What the live control panels show for one live state: plain rules, no drawing.
import { countdownParts } from '../../shared/render/countdown';
import { DEFAULT_RENDER_THEME } from '../../shared/render/theme';
import type { LiveState, ScheduleItemView, Slide } from '../../shared/types';

const MODE_STATUS: Record<string, string> = {
  logo: 'Logo on screen',
  blank: 'Black on screen',
  countdown: 'Countdown on screen',
  clear: 'Text cleared — background kept',
};

const STAGE_HEADLINE: Record<string, string> = {
  logo: 'Logo on screen',
  blank: 'Black on screen',
  countdown: 'Countdown on screen',
  clear: 'Nothing live',
};

export const isSlideMode = (state: LiveState | null) => state?.outputMode === 'slide';

// The live slide on screen and the one after it; both only in slide mode, and none
// when the index is -1 or past the end of the deck.
export function shownSlides(state: LiveState | null): { shown: Slide | null; next: Slide | null } {
  if (!state || !isSlideMode(state) || state.currentSlideIndex < 0) return { shown: null, next: null };
  const shown = state.activeSlides[state.currentSlideIndex] ?? null;
  const next = shown ? (state.activeSlides[state.currentSlideIndex + 1] ?? null) : null;
  return { shown, next };
}

// The status beside the LIVE badge: "n / m" in slide mode, else what the mode shows.
export function liveStatus(state: LiveState | null): string {
  if (state && isSlideMode(state)) return `${state.currentSlideIndex + 1} / ${state.activeSlides.length}`;
  return MODE_STATUS[state?.outputMode ?? 'clear'] ?? '';
}

// A row named by an index of the state, or none when the index is -1 or past the end.
export function rowAt(state: LiveState | null, index: number): ScheduleItemView | null {
  return (index >= 0 && state?.schedule[index]) || null;
}

const oneLine = (slide: Slide) => slide.lines.join(' · ');

export interface StageSummary {
  liveTitle: string | null;
  headline: string;
  next: string | null;
  notes: string | null;
}

// What the stage page shows, in brief.
export function stageSummary(state: LiveState | null): StageSummary {
  if (!state) return { liveTitle: null, headline: '—', next: null, notes: null };
  const { shown, next } = shownSlides(state);
  const mode = state.outputMode;
  const headline = mode === 'slide' ? (shown ? oneLine(shown) : 'Nothing live') : (STAGE_HEADLINE[mode] ?? 'Nothing live');
  const nextRow = state.schedule[Math.max(state.activeItemIndex, -1) + 1];
  return {
    liveTitle: rowAt(state, state.activeItemIndex)?.title ?? null,
    headline,
    next: shown && next ? oneLine(next) : (nextRow?.title ?? null),
    notes: shown?.notes || null,
  };
}

// The countdown card's line, from the milliseconds left.
export function countdownLine(remainingMs: number, onScreen: boolean): string {
  const { finished, text } = countdownParts(remainingMs, 0);
  return `Countdown — ${finished ? 'finished' : `${text} remaining`}${onScreen ? ' (on screen)' : ''}`;
}

export interface FillButton {
  label: string;
  title: string;
  next: 'cover' | 'contain';
}

// A media row's fill button: letterboxed rows offer to fill; anything else to letterbox.
export function fillButton(mediaFill: string | undefined): FillButton {
  return mediaFill === 'contain'
    ? { label: 'contain', title: 'Letterboxed (whole image shows) — click to fill the screen (crops edges)', next: 'cover' }
    : { label: 'fill', title: 'Fills the screen (crops edges) — click to letterbox (shows everything)', next: 'contain' };
}

export const muteTitle = (muted: boolean | undefined) => (muted ? 'Muted — click to unmute' : 'Sound on — click to mute');

// The schedule position a dropped row goes to; null when it was dropped on itself or outside.
export function dropTarget(rows: readonly ScheduleItemView[], activeId: string, overId: string | null): number | null {
  if (overId === null || overId === activeId) return null;
  const index = rows.findIndex((r) => r.id === overId);
  return index < 0 ? null : index;
}

// The theme of a slide that carries none.
export const fallbackRenderTheme = DEFAULT_RENDER_THEME;
