import { useRef, type CSSProperties, type ReactNode } from 'react';
import { X } from 'lucide-react';
import { useModal } from './modals';
import './dialogFrame.css';
import './fields.css';

export interface DialogFrameProps {
  title: string;
  // The overlay's name (data-cr-overlay), for the page's tests; the title by default.
  name?: string;
  // Escape, the close button and, with backdropCloses, a click on the backdrop.
  onClose: () => void;
  backdropCloses?: boolean;
  // Beside the title (a mode switch, say).
  headerExtra?: ReactNode;
  // Buttons, right-aligned; no footer line without them.
  footer?: ReactNode;
  // At most this wide, and exactly this tall when given, in em of the panel.
  width?: number;
  height?: number;
  // Overrides the panel's font size (its sizes are in em), to hold its layout still.
  fontSize?: string;
  // The body neither pads nor scrolls: its content lays out its own scrolling parts.
  flush?: boolean;
  children: ReactNode;
}

// A modal dialog over the darkened page: header with the title and a close button, a
// body that scrolls, a footer of buttons. The element covers the window; its panel
// sits in the middle, so a click on the element itself is a click beside the panel.
export function DialogFrame(props: DialogFrameProps) {
  const { title, name, onClose, backdropCloses = false, headerExtra, footer, width = 32, height, fontSize, flush = false, children } = props;
  const dialog = useRef<HTMLDialogElement>(null);
  useModal(dialog, onClose, true);
  // Only a press and release both on the backdrop close it: a drag that starts inside
  // the panel (a slider, selecting text) may end outside.
  const pressedBackdrop = useRef(false);
  const style: CSSProperties = { width: `${width}em`, height: height === undefined ? undefined : `${height}em`, fontSize };
  return (
    <dialog
      ref={dialog}
      className="op-dialog-backdrop"
      data-cr-overlay={name ?? title}
      aria-label={title}
      aria-modal="true"
      tabIndex={-1}
      onMouseDown={(e) => {
        pressedBackdrop.current = e.target === e.currentTarget;
      }}
      onClick={(e) => {
        if (backdropCloses && pressedBackdrop.current && e.target === e.currentTarget) onClose();
        pressedBackdrop.current = false;
      }}
    >
      <div className="op-dialog" style={style}>
        <div className="op-dialog-header">
          <h2 className="op-dialog-title">{title}</h2>
          {headerExtra}
          <button type="button" className="op-dialog-close" title="Close" aria-label="Close" onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </div>
        <div className={flush ? 'op-dialog-body op-dialog-flush' : 'op-dialog-body'}>{children}</div>
        {footer !== undefined && <div className="op-dialog-footer">{footer}</div>}
      </div>
    </dialog>
  );
}
