// The theme editor's choices and the rules between them.
import type { ThemeDraft } from './themeDraft';
import type { BackgroundFile } from '../common/mediaFiles';

export interface Option {
  label: string;
  value: string;
}

const same = (values: string[]): Option[] => values.map((v) => ({ label: v, value: v }));

export const FONTS: Option[] = [
  { label: 'Inter (sans)', value: 'Inter, system-ui, sans-serif' },
  { label: 'Arial', value: 'Arial, sans-serif' },
  { label: 'Verdana', value: 'Verdana, sans-serif' },
  { label: 'Georgia (serif)', value: 'Georgia, serif' },
  { label: 'Times New Roman', value: 'Times New Roman, serif' },
];

export const WEIGHTS = same(['400', '500', '600', '700', '800']);

export const H_ALIGNS: Option[] = [
  { label: 'Left', value: 'left' },
  { label: 'Center', value: 'center' },
  { label: 'Right', value: 'right' },
];

export const V_ALIGNS: Option[] = [
  { label: 'Top', value: 'top' },
  { label: 'Center', value: 'center' },
  { label: 'Bottom', value: 'bottom' },
];

export const TRANSITIONS: Option[] = [
  { label: 'None (instant cut)', value: 'none' },
  { label: 'Fade', value: 'fade' },
  { label: 'Slide', value: 'slide' },
  { label: 'Zoom', value: 'zoom' },
];

export const REF_POSITIONS = [
  'top-left', 'top-center', 'top-right',
  'center-left', 'center', 'center-right',
  'bottom-left', 'bottom-center', 'bottom-right',
];

// Tiling only makes sense for a still image.
export function fillOptions(mediaType: string | null): Option[] {
  const fills = [
    { label: 'Fill (cover)', value: 'cover' },
    { label: 'Fit (contain)', value: 'contain' },
  ];
  return mediaType === 'image' ? [...fills, { label: 'Tile', value: 'tile' }] : fills;
}

// A stored value that no option names still shows as itself, so the list never lies.
export function withCurrent(options: Option[], value: string): Option[] {
  return options.some((o) => o.value === value) ? options : [{ label: value, value }, ...options];
}

export interface SliderSpec {
  key: 'fontSizePercent' | 'paddingPercent' | 'refFontSizePercent' | 'transitionMs';
  min: number;
  max: number;
  step: number;
  label: (value: number) => string;
}

export function speedLabel(ms: number): string {
  const remark = ms <= 300 ? ' (fast)' : ms >= 900 ? ' (slow)' : '';
  return `Speed · ${ms}ms${remark}`;
}

export const SLIDERS: Record<'textSize' | 'padding' | 'refSize' | 'speed', SliderSpec> = {
  textSize: { key: 'fontSizePercent', min: 60, max: 140, step: 5, label: (v) => `Text size · ${v}%` },
  padding: { key: 'paddingPercent', min: 2, max: 20, step: 1, label: (v) => `Padding · ${v}%` },
  refSize: { key: 'refFontSizePercent', min: 50, max: 300, step: 10, label: (v) => `Reference size · ${v}%` },
  speed: { key: 'transitionMs', min: 100, max: 1500, step: 50, label: speedLabel },
};

// A file of the media list, as "media:list" answers it.
export type MediaFile = BackgroundFile;

// Picking a background (null: none). A video cannot tile, so it takes "cover" instead.
export function backgroundPatch(draft: ThemeDraft, file: MediaFile | null): Pick<ThemeDraft, 'bgMediaId' | 'bgMediaType' | 'bgFill'> {
  if (!file) return { bgMediaId: null, bgMediaType: null, bgFill: draft.bgFill };
  const bgFill = file.mediaType === 'video' && draft.bgFill === 'tile' ? 'cover' : draft.bgFill;
  return { bgMediaId: file.id, bgMediaType: file.mediaType, bgFill };
}

const LINES = [
  ['Amazing grace,', 'how sweet the sound'],
  ['that saved a wretch', 'like me'],
];

export const CARD_LINES = LINES[0];
export const previewLines = (counter: number) => LINES[counter % 2];

// The colour input takes only "#rrggbb"; other CSS colours show as black there until
// the operator picks one.
export function colorInputValue(color: string): string {
  const c = color.trim().toLowerCase();
  if (/^#[0-9a-f]{6}$/.test(c)) return c;
  if (/^#[0-9a-f]{3}$/.test(c)) return `#${c[1]}${c[1]}${c[2]}${c[2]}${c[3]}${c[3]}`;
  return '#000000';
}
