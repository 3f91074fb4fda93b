// The module every desktop page loads first: the style sheet, window.api, the live
// store and client, and the renderer.
import './globals.css';
export { invokeLogged } from './api';
export type { Api } from './api';
export { errorText } from './errorText';
export { createLiveStore, useLiveStore, type LiveStore, type LiveSnapshot } from './liveStore';
export { DEFAULT_RENDER_THEME, countdownTheme } from './render/theme';
export { referenceStyle, cornerTextStyle } from './render/placement';
export { useFitText } from './render/useFitText';
export { useCountdownRemaining, useRemainingMs } from './render/useCountdownRemaining';
export { countdownParts } from './render/countdown';
export { SlideText } from './render/SlideText';
export { SlideBackground } from './render/SlideBackground';
export { BackgroundVideo } from './render/BackgroundVideo';
export { SlideView, SlideThumb16x9 } from './render/SlideView';
export { Transition } from './render/Transition';
export { ClockOverlay } from './render/ClockOverlay';
export { CountdownView } from './render/CountdownView';
export { BannerOverlay } from './render/BannerOverlay';
export type * from './types';

// The element a page mounts into; a page without one stops here.
export function mountElement(): HTMLElement {
  const el = document.getElementById('root');
  if (!el) throw new Error('missing #root');
  return el;
}
