import { colorInputValue } from './editorChoices';

export interface ColorFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
}

export function ColorField({ label, value, onChange }: ColorFieldProps) {
  return (
    <label className="op-field">
      <span className="op-field-label">{label}</span>
      <span className="op-th-color-row">
        <input className="op-color-input op-th-color" type="color" value={colorInputValue(value)} onChange={(e) => onChange(e.target.value)} />
        <span className="op-th-color-value">{value}</span>
      </span>
    </label>
  );
}
