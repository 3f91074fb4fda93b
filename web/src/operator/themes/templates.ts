// The starting points offered by "New theme", in the picker's order.
import { SOFT_SHADOW, type ThemeDraft, type ThemeValues } from './themeDraft';

export interface ThemeTemplate {
  key: string;
  label: string;
  values: ThemeValues;
}

const SANS = 'Inter, system-ui, sans-serif';

function template(
  key: string,
  label: string,
  name: string,
  [fontFamily, fontWeight, textColor, shadow, bgColor, paddingPercent]: [string, string, string, boolean, string, number],
): ThemeTemplate {
  return {
    key,
    label,
    values: {
      name, fontFamily, fontSizePercent: 100, fontWeight, textColor, textShadow: shadow ? SOFT_SHADOW : null, bgColor,
      bgMediaId: null, bgMediaType: null, bgFill: 'cover', hAlign: 'center', vAlign: 'center', paddingPercent,
      refPosition: 'bottom-right', refFontSizePercent: 100, transitionType: 'fade', transitionMs: 300,
    },
  };
}

export const themeTemplates: readonly ThemeTemplate[] = [
  template('classic', 'Classic', 'Classic — White on Black', [SANS, '700', '#FFFFFF', true, '#000000', 8]),
  template('warm', 'Warm', 'Warm — Gold on Deep Blue', [SANS, '700', '#F5D67B', true, '#0B1B3A', 8]),
  template('bright', 'Bright', 'Bright — Dark on White', [SANS, '700', '#1A1A1A', false, '#FFFFFF', 8]),
  template('sunset', 'Sunset', 'Sunset — White on Burnt Orange', [SANS, '700', '#FFFFFF', true, '#7C2D12', 8]),
  template('serene', 'Serene', 'Serene — Light Blue on Navy', [SANS, '700', '#CFE8FF', true, '#0E2A47', 8]),
  template('elegant', 'Elegant', 'Elegant — Ivory Serif on Charcoal', ['Georgia, serif', '500', '#F3EDE2', true, '#232323', 10]),
];

export const templateDraft = (t: ThemeTemplate): ThemeDraft => ({ id: null, ...t.values });
