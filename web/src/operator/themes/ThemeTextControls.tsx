import { ChoiceField } from './ChoiceField';
import { ColorField } from './ColorField';
import { FONTS, SLIDERS, WEIGHTS } from './editorChoices';
import { SliderField } from './SliderField';
import { SOFT_SHADOW, type ThemeDraft } from './themeDraft';

export interface ThemeControlsProps {
  draft: ThemeDraft;
  onChange: (patch: Partial<ThemeDraft>) => void;
}

// Name, lettering and colours.
export function ThemeTextControls({ draft, onChange }: ThemeControlsProps) {
  return (
    <>
      <label className="op-field">
        <span className="op-field-label">Name</span>
        <input className="op-field-input" type="text" value={draft.name} onChange={(e) => onChange({ name: e.target.value })} />
      </label>
      <div className="op-th-pair">
        <ChoiceField label="Font" value={draft.fontFamily} options={FONTS} onChange={(fontFamily) => onChange({ fontFamily })} />
        <ChoiceField label="Weight" value={draft.fontWeight} options={WEIGHTS} onChange={(fontWeight) => onChange({ fontWeight })} />
      </div>
      <SliderField spec={SLIDERS.textSize} value={draft.fontSizePercent} onChange={(fontSizePercent) => onChange({ fontSizePercent })} />
      <SliderField spec={SLIDERS.padding} value={draft.paddingPercent} onChange={(paddingPercent) => onChange({ paddingPercent })} />
      <div className="op-th-pair">
        <ColorField label="Text" value={draft.textColor} onChange={(textColor) => onChange({ textColor })} />
        <ColorField label="Background" value={draft.bgColor} onChange={(bgColor) => onChange({ bgColor })} />
      </div>
      <label className="op-th-check">
        <input
          type="checkbox"
          checked={draft.textShadow !== null}
          onChange={(e) => onChange({ textShadow: e.target.checked ? SOFT_SHADOW : null })}
        />
        Soft text shadow (keep on when text sits on a background)
      </label>
    </>
  );
}
