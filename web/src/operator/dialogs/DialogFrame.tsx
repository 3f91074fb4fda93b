import { useRef, type CSSProperties, type ReactNode } from 'react';
import { X } from 'lucide-react';
import { useEscape } from '../useEscape';
import './dialogFrame.css';

export interface DialogFrameProps {
  title: string;
  onClose: () => void;
  footer: ReactNode;
  children: ReactNode;
  // Overrides the panel's font size (its sizes are in em), to hold its layout still.
  fontSize?: string;
  // The overlay's name (data-cr-overlay); the title by default.
  name?: string;
}

// A dialog over the darkened page: header with the title and a close button, a body
// that scrolls, a footer of buttons. The backdrop, the close button and Escape close it.
export function DialogFrame({ title, onClose, footer, children, fontSize, name }: DialogFrameProps) {
  useEscape(onClose);
  // Only a press and release both on the backdrop close it: a drag that starts inside
  // the panel (a slider, selecting text) may end outside.
  const pressedBackdrop = useRef(false);
  const style: CSSProperties | undefined = fontSize ? { fontSize } : undefined;
  return (
    <div
      className="op-dialog-backdrop"
      data-cr-overlay={name ?? title}
      onMouseDown={(e) => {
        pressedBackdrop.current = e.target === e.currentTarget;
      }}
      onClick={(e) => {
        if (pressedBackdrop.current && e.target === e.currentTarget) onClose();
        pressedBackdrop.current = false;
      }}
    >
      <div className="op-dialog" role="dialog" aria-modal="true" aria-label={title} style={style}>
        <div className="op-dialog-header">
          <span className="op-dialog-title">{title}</span>
          <button type="button" className="op-dialog-close" title="Close" aria-label="Close" onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </div>
        <div className="op-dialog-body">{children}</div>
        <div className="op-dialog-footer">{footer}</div>
      </div>
    </div>
  );
}
