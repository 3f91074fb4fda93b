import type { MouseEvent, ReactNode } from 'react';

export interface RowButtonProps {
  title: string;
  onClick: () => void;
  // Shown dim and does nothing; still a button, so a double click reaches the row.
  inactive?: boolean;
  className?: string;
  label?: boolean;
  children: ReactNode;
}

// A button inside a schedule row: its single click stays with it, never previewing the row.
export function RowButton({ title, onClick, inactive = false, className = '', label = false, children }: RowButtonProps) {
  const click = (e: MouseEvent) => {
    e.stopPropagation();
    if (!inactive) onClick();
  };
  return (
    <button
      type="button"
      className={`lv-row-button ${className}`}
      title={title}
      aria-label={label ? undefined : title}
      aria-disabled={inactive || undefined}
      onClick={click}
    >
      {children}
    </button>
  );
}
