// Themes as the store answers them, the draft the editor edits, and the render theme
// the shared renderer draws.
import type { Theme, ThemeInput } from '../../shared/records';
import type { RenderTheme } from '../../shared/types';
import { mediaUrl, thumbnailUrl } from '../common/mediaFiles';

// A theme's own values: those the renderer reads, with the background file named by
// its media identifier instead of its addresses.
export type ThemeValues = Omit<RenderTheme, 'id' | 'bgMediaUrl' | 'bgThumbnailUrl'> & { bgMediaId: string | null };

// What the editor edits and saves; a theme not stored yet has no identifier.
export type ThemeDraft = ThemeValues & { id: string | null };

// One row of "themes:list".
export type StoredTheme = Theme;

const DRAFT_KEYS = [
  'id', 'name', 'fontFamily', 'fontSizePercent', 'fontWeight', 'textColor', 'textShadow', 'bgColor', 'bgMediaId',
  'bgMediaType', 'bgFill', 'hAlign', 'vAlign', 'paddingPercent', 'refPosition', 'refFontSizePercent',
  'transitionType', 'transitionMs',
] as const satisfies ReadonlyArray<keyof ThemeDraft>;

export const SOFT_SHADOW = '0 2px 12px rgba(0,0,0,0.9)';

export function toRenderTheme(theme: ThemeValues & { id: string; isBuiltin?: boolean }): RenderTheme {
  const { isBuiltin: _builtin, bgMediaId, bgMediaType, ...rest } = theme;
  const media = bgMediaId || null;
  return {
    ...rest,
    textShadow: rest.textShadow ?? null,
    bgMediaUrl: media && mediaUrl(media),
    bgThumbnailUrl: media && thumbnailUrl(media),
    bgMediaType: media ? (bgMediaType ?? null) : null,
  };
}

export function draftFromTheme(theme: StoredTheme): ThemeDraft {
  const draft = {} as Record<string, unknown>;
  for (const key of DRAFT_KEYS) draft[key] = theme[key] ?? null;
  return draft as unknown as ThemeDraft;
}

export function sameDraft(a: ThemeDraft, b: ThemeDraft): boolean {
  return DRAFT_KEYS.every((key) => a[key] === b[key]);
}

// What "themes:save" receives: an empty identifier makes a new theme.
export function saveInput(draft: ThemeDraft): ThemeInput & { isBuiltin: false } {
  return { ...draft, id: draft.id ?? '', isBuiltin: false };
}

export const canSave = (name: string) => /\S/.test(name);

// The key under which the preview's background layer cross-fades.
export function backgroundKey(theme: RenderTheme): string {
  return theme.bgMediaUrl ? [theme.bgMediaUrl, theme.bgMediaType, theme.bgFill].join(':') : `color:${theme.bgColor}`;
}
