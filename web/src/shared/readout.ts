// What the stage readouts (stage window and phone) show for one live state.
import type { LiveState, Slide } from './types';

export const MODE_NOTES: Record<string, { title: string; sub: string }> = {
  blank: { title: 'BLACK', sub: 'The projector is black' },
  logo: { title: 'LOGO', sub: 'Church logo on screen' },
  clear: { title: 'CLEAR', sub: 'Nothing is being projected' },
  countdown: { title: 'COUNTDOWN', sub: 'Countdown is on the projector' },
};

const TYPE_ICONS: Record<string, string> = {
  song: '♪',
  scripture: '📖',
  sermon: '🗣',
  announcement: '📣',
  media: '▶',
};

export const typeIcon = (type: string): string => TYPE_ICONS[type] ?? '•';

export interface ReadoutRow {
  number: number;
  icon: string;
  title: string;
  live: boolean;
}

export type Readout =
  | { kind: 'waiting' }
  | { kind: 'message'; message: string }
  | {
      kind: 'live';
      modeNote: { title: string; sub: string } | null;
      slide: { label: string | null; text: string; position: string } | null;
      next: { text: string; end: boolean } | null;
      notes: string | null;
      schedule: ReadoutRow[];
    };

function nextText(state: LiveState, liveIndex: number): { text: string; end: boolean } {
  const nextSlide: Slide | undefined = state.activeSlides[state.currentSlideIndex + 1];
  if (nextSlide) return { text: nextSlide.lines.join(' · ') || '—', end: false };
  const row = state.schedule[liveIndex + 1];
  if (row) return { text: `${typeIcon(row.type)} ${row.title}`, end: false };
  return { text: 'End of the schedule', end: true };
}

export function readout(state: LiveState | null): Readout {
  if (!state) return { kind: 'waiting' };
  if (state.stageMessage) return { kind: 'message', message: state.stageMessage };
  const liveIndex = state.activeItemIndex;
  const liveItem = liveIndex >= 0 ? state.schedule[liveIndex] : undefined;
  const liveSlide = state.outputMode === 'slide' && state.currentSlideIndex >= 0 ? state.activeSlides[state.currentSlideIndex] : undefined;
  const showing = !!liveItem && !!liveSlide;
  const modeNote = MODE_NOTES[state.outputMode] ?? null;
  return {
    kind: 'live',
    modeNote,
    slide:
      !modeNote && showing
        ? {
            label: liveSlide!.label || null,
            text: liveSlide!.lines.length ? liveSlide!.lines.join('\n') : ' ',
            position: `${state.currentSlideIndex + 1} / ${state.activeSlides.length}`,
          }
        : null,
    next: showing ? nextText(state, liveIndex) : null,
    notes: showing && liveSlide!.notes ? liveSlide!.notes : null,
    schedule: state.schedule.map((row, i) => ({ number: i + 1, icon: typeIcon(row.type), title: row.title, live: i === liveIndex })),
  };
}
