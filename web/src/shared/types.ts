// Live state as the live channel delivers it.

export type OutputMode = 'slide' | 'logo' | 'blank' | 'clear' | 'countdown';

export interface RenderTheme {
  id: string;
  name: string;
  fontFamily: string;
  fontSizePercent: number;
  fontWeight: string;
  textColor: string;
  textShadow: string | null;
  bgColor: string;
  bgMediaUrl: string | null;
  bgThumbnailUrl: string | null;
  bgMediaType: string | null;
  bgFill: string;
  hAlign: string;
  vAlign: string;
  paddingPercent: number;
  refPosition: string;
  refFontSizePercent: number;
  transitionType: string;
  transitionMs: number;
}

export interface Slide {
  id: string;
  lines: string[];
  label?: string;
  reference?: string;
  subtitle?: string;
  bottomLeftText?: string;
  bottomRightText?: string;
  notes?: string;
  theme?: RenderTheme;
  bgHasAudio?: boolean;
}

export interface ScheduleItemView {
  id: string;
  position: number;
  type: string;
  title: string;
  notes?: string;
  slideCount: number;
  presentationId?: string;
  mediaMuted?: boolean;
  mediaFill?: string;
}

export interface BannerConfig {
  messages: string[];
  position: string;
  bgColor: string;
  textColor: string;
  mode: string;
  intervalSeconds: number;
  visibleSeconds: number;
  marqueeSeconds: number;
}

export interface Banner {
  id: string;
  title: string;
  config: BannerConfig;
}

export interface ClockConfig {
  enabled: boolean;
  position: string;
}

export interface CountdownConfig {
  label: string | null;
  finishedMessage: string | null;
  durationSeconds: number;
  bgMediaId: string | null;
  bgMediaType: string | null;
  bgFill: string;
  bgColor: string;
  textColor: string;
  showProgressRing: boolean;
}

export interface CountdownState {
  config: CountdownConfig;
  targetAt: string;
}

export interface LiveState {
  rev: number;
  scheduleId: string | null;
  schedule: ScheduleItemView[];
  activeItemIndex: number;
  currentSlideIndex: number;
  outputMode: OutputMode | string;
  activeSlides: Slide[];
  previewSlides: Slide[];
  previewItemIndex: number;
  logoUrl: string | null;
  stageMessage: string | null;
  banner: Banner | null;
  clock: ClockConfig;
  countdown: CountdownState | null;
}
