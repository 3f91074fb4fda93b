import { ChoiceField } from './ChoiceField';
import { H_ALIGNS, REF_POSITIONS, SLIDERS, TRANSITIONS, V_ALIGNS } from './editorChoices';
import { SliderField } from './SliderField';
import type { ThemeControlsProps } from './ThemeTextControls';

// Placement of the text and the reference, and the transition.
export function ThemeLayoutControls({ draft, onChange }: ThemeControlsProps) {
  return (
    <>
      <div className="op-th-pair">
        <ChoiceField label="Horizontal" value={draft.hAlign} options={H_ALIGNS} onChange={(hAlign) => onChange({ hAlign })} />
        <ChoiceField label="Vertical" value={draft.vAlign} options={V_ALIGNS} onChange={(vAlign) => onChange({ vAlign })} />
      </div>
      <div className="op-field">
        <span className="op-field-label">
          Reference placement <span className="op-th-hint">(where "John 3:16" sits)</span>
        </span>
        <div className="op-th-ref-grid" role="group" aria-label="Reference placement">
          {REF_POSITIONS.map((p) => (
            <button
              type="button"
              key={p}
              className={`op-th-ref-cell${draft.refPosition === p ? ' op-th-chosen' : ''}`}
              title={p}
              aria-label={p}
              aria-pressed={draft.refPosition === p}
              onClick={() => onChange({ refPosition: p })}
            />
          ))}
        </div>
      </div>
      <SliderField spec={SLIDERS.refSize} value={draft.refFontSizePercent} onChange={(refFontSizePercent) => onChange({ refFontSizePercent })} />
      <ChoiceField label="Transition" value={draft.transitionType} options={TRANSITIONS} onChange={(transitionType) => onChange({ transitionType })} />
      <SliderField
        spec={SLIDERS.speed}
        value={draft.transitionMs}
        disabled={draft.transitionType === 'none'}
        onChange={(transitionMs) => onChange({ transitionMs })}
      />
    </>
  );
}
