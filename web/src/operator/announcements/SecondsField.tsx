import { useEffect, useState } from 'react';
import { Field } from '../common/Field';
import { secondsValue } from './announcementForm';

export interface SecondsFieldProps {
  label: string;
  value: number;
  min: number;
  onChange: (value: number) => void;
}

// A number input that keeps what is typed (an emptied field stays empty on screen)
// and reports it as a number, 0 when empty.
export function SecondsField({ label, value, min, onChange }: SecondsFieldProps) {
  const [text, setText] = useState(String(value));
  useEffect(() => {
    setText((t) => (secondsValue(t) === value ? t : String(value)));
  }, [value]);
  return (
    <Field label={label}>
      {(id) => (
        <input
          id={id}
          className="op-field-input"
          type="number"
          min={min}
          value={text}
          onChange={(e) => {
            setText(e.target.value);
            onChange(secondsValue(e.target.value));
          }}
        />
      )}
    </Field>
  );
}
