import { Fragment } from 'react';
import { ChevronRight } from 'lucide-react';
import { StepButton } from './StepButton';

export const STEPS = ['Details & Import', 'Tag Sections', 'Arrange & Save'] as const;

// Any step can be reached from any other, without checks.
export function StepBar({ step, onStep }: { step: number; onStep: (step: number) => void }) {
  return (
    <nav className="se-steps" aria-label="Steps">
      {STEPS.map((label, i) => (
        <Fragment key={label}>
          {i > 0 && <ChevronRight size={16} className="se-dim" aria-hidden />}
          <StepButton index={i} label={label} active={step === i} onClick={() => onStep(i)} />
        </Fragment>
      ))}
    </nav>
  );
}
