export interface StepButtonProps {
  index: number;
  label: string;
  active: boolean;
  onClick: () => void;
}

export function StepButton({ index, label, active, onClick }: StepButtonProps) {
  return (
    <button type="button" className={`se-step-button${active ? ' se-step-on' : ''}`} aria-current={active ? 'step' : undefined} onClick={onClick}>
      <span className="se-step-number" aria-hidden>
        {index + 1}
      </span>
      {label}
    </button>
  );
}
