// What the output canvas shows for one live state.
import { countdownTheme, DEFAULT_RENDER_THEME } from '../render/theme';
import type { LiveState, RenderTheme, Slide } from '../types';

export type OutputContent = 'black' | 'logo' | 'clear' | 'countdown' | 'slide';

export interface OutputModel {
  liveSlide: Slide | null;
  theme: RenderTheme;
  backgroundKey: string;
  contentKey: string;
  content: OutputContent;
  muted: boolean;
}

export function liveSlideOf(state: LiveState | null): Slide | null {
  if (!state || state.currentSlideIndex < 0) return null;
  return state.activeSlides[state.currentSlideIndex] ?? null;
}

export function backgroundKey(theme: RenderTheme): string {
  return theme.bgMediaUrl ? `${theme.bgMediaUrl}:${theme.bgMediaType}:${theme.bgFill}` : `color:${theme.bgColor}`;
}

export function outputModel(state: LiveState | null): OutputModel {
  const liveSlide = liveSlideOf(state);
  const mode = state?.outputMode;
  const theme =
    mode === 'countdown' && state?.countdown
      ? countdownTheme(state.countdown.config, DEFAULT_RENDER_THEME)
      : (liveSlide?.theme ?? DEFAULT_RENDER_THEME);
  const muted = !state || mode === 'blank' || mode === 'logo' || mode === 'countdown' ? true : liveSlide?.bgHasAudio !== true;
  let content: OutputContent;
  let contentKey: string;
  if (!state) {
    content = 'black';
    contentKey = 'none';
  } else if (mode === 'blank') {
    content = 'black';
    contentKey = 'blank';
  } else if (mode === 'logo') {
    content = 'logo';
    contentKey = `logo:${state.logoUrl ?? 'none'}`;
  } else if (mode === 'countdown') {
    content = state.countdown ? 'countdown' : 'slide';
    contentKey = `countdown:${state.countdown?.targetAt ?? 'none'}`;
  } else {
    content = mode === 'clear' ? 'clear' : 'slide';
    contentKey = `${mode}:${liveSlide?.id ?? 'none'}`;
  }
  return { liveSlide, theme, backgroundKey: backgroundKey(theme), contentKey, content, muted };
}
