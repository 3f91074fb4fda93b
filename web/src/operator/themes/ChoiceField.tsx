import { withCurrent, type Option } from './editorChoices';

export interface ChoiceFieldProps {
  label: string;
  value: string;
  options: Option[];
  onChange: (value: string) => void;
}

export function ChoiceField({ label, value, options, onChange }: ChoiceFieldProps) {
  return (
    <label className="op-field">
      <span className="op-field-label">{label}</span>
      <select className="op-field-input" value={value} onChange={(e) => onChange(e.target.value)}>
        {withCurrent(options, value).map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </label>
  );
}
