import type { SliderSpec } from './editorChoices';

export interface SliderFieldProps {
  spec: SliderSpec;
  value: number;
  disabled?: boolean;
  onChange: (value: number) => void;
}

export function SliderField({ spec, value, disabled = false, onChange }: SliderFieldProps) {
  return (
    <label className={`op-field${disabled ? ' op-th-disabled' : ''}`}>
      <span className="op-field-label">{spec.label(value)}</span>
      <input
        type="range"
        data-cr-slider={spec.key}
        min={spec.min}
        max={spec.max}
        step={spec.step}
        value={value}
        disabled={disabled}
        onChange={(e) => onChange(Number(e.target.value))}
      />
    </label>
  );
}
