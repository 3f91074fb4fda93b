import type { CountdownConfig, RenderTheme } from '../types';

export const MEDIA_ORIGIN = 'http://127.0.0.1:4319';

export const DEFAULT_RENDER_THEME: RenderTheme = Object.freeze({
  id: '_default',
  name: 'Default',
  fontFamily: 'Inter, system-ui, sans-serif',
  fontSizePercent: 100,
  fontWeight: '700',
  textColor: '#FFFFFF',
  textShadow: '0 2px 12px rgba(0,0,0,0.9)',
  bgColor: '#000000',
  bgMediaUrl: null,
  bgThumbnailUrl: null,
  bgMediaType: null,
  bgFill: 'cover',
  hAlign: 'center',
  vAlign: 'center',
  paddingPercent: 8,
  refPosition: 'bottom-right',
  refFontSizePercent: 100,
  transitionType: 'fade',
  transitionMs: 250,
});

export function countdownTheme(config: CountdownConfig, base: RenderTheme): RenderTheme {
  const media = config.bgMediaId;
  return {
    ...base,
    bgColor: config.bgColor,
    bgMediaUrl: media ? `${MEDIA_ORIGIN}/media/${media}` : null,
    bgThumbnailUrl: media ? `${MEDIA_ORIGIN}/media/thumbnails/${media}` : null,
    bgMediaType: config.bgMediaType,
    bgFill: config.bgFill,
  };
}

// A url() value with its text quoted, so no character of the address can end it.
export function cssUrl(url: string): string {
  return `url("${url.replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\n/g, '\\a ').replace(/\r/g, '\\d ')}")`;
}
