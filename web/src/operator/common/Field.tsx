import { useId, type ReactNode } from 'react';
import './fields.css';

// A label over its control, tied by id rather than by nesting, so the control's
// name is the label alone and not also what is typed in it.
export function Field({ label, className, children }: { label: string; className?: string; children: (id: string) => ReactNode }) {
  const id = useId();
  return (
    <div className={className ? `op-field ${className}` : 'op-field'}>
      <label className="op-field-label" htmlFor={id}>
        {label}
      </label>
      {children(id)}
    </div>
  );
}
