import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { useEscape } from '../useEscape';
import './themes.css';

export interface ThemeDialogProps {
  title: string;
  className: string;
  // Escape, the close button and a press on the dimmed backdrop all call it.
  onClose: () => void;
  children: ReactNode;
}

export function ThemeDialog({ title, className, onClose, children }: ThemeDialogProps) {
  useEscape(onClose);
  return (
    <div
      className="op-th-backdrop"
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onClose();
      }}
    >
      <div className={className} role="dialog" aria-modal="true" aria-label={title}>
        <header className="op-th-header">
          <h2 className="op-th-title">{title}</h2>
          <button type="button" className="op-icon-button" aria-label="Close" title="Close" onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </header>
        {children}
      </div>
    </div>
  );
}
