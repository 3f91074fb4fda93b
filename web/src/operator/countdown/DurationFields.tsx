import { shownMinutes, shownSeconds, withMinutes, withSeconds } from './countdownConfig';

export interface DurationFieldsProps {
  durationSeconds: number;
  onChange: (durationSeconds: number) => void;
}

export function DurationFields({ durationSeconds, onChange }: DurationFieldsProps) {
  return (
    <div className="op-field">
      <span className="op-field-label">Duration</span>
      <div className="op-duration">
        <input
          className="op-field-input op-duration-input"
          type="number"
          min={0}
          aria-label="Minutes"
          value={shownMinutes(durationSeconds)}
          onChange={(e) => onChange(withMinutes(durationSeconds, e.target.value))}
        />
        <span>min</span>
        <input
          className="op-field-input op-duration-input"
          type="number"
          min={0}
          max={59}
          aria-label="Seconds"
          value={shownSeconds(durationSeconds)}
          onChange={(e) => onChange(withSeconds(durationSeconds, e.target.value))}
        />
        <span>sec</span>
      </div>
    </div>
  );
}
