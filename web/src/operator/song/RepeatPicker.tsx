import { useState } from 'react';
import { Plus } from 'lucide-react';

export interface RepeatOption {
  position: number;
  label: string;
}

export interface RepeatPickerProps {
  options: RepeatOption[];
  onAdd: (position: number) => void;
}

export function RepeatPicker({ options, onAdd }: RepeatPickerProps) {
  const [chosen, setChosen] = useState<number | null>(null);
  // Back to the first option whenever the chosen section is gone or untagged.
  const position = options.some((o) => o.position === chosen) ? chosen! : (options[0]?.position ?? null);
  if (position === null) return null;
  return (
    <span className="se-repeat-picker">
      <select className="se-input" aria-label="Section to repeat" value={position} onChange={(e) => setChosen(Number(e.target.value))}>
        {options.map((o) => (
          <option key={o.position} value={o.position}>
            {o.label}
          </option>
        ))}
      </select>
      <button type="button" className="se-button" onClick={() => onAdd(position)}>
        <Plus size={14} aria-hidden />
        repeat
      </button>
    </span>
  );
}
