import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { useEscape } from '../useEscape';
import './editorDialog.css';

export interface EditorDialogProps {
  // Which editor this is, for the page's tests and logs ("Sermon editor").
  name: string;
  title: string;
  // At most this wide, in rem.
  width: number;
  // Beside the title (a mode switch, say).
  headerExtra?: ReactNode;
  footer: ReactNode;
  // Escape and the close button.
  onClose: () => void;
  children: ReactNode;
}

// A dialog over the whole page, dimmed behind it: header, body that scrolls, footer.
export function EditorDialog({ name, title, width, headerExtra, footer, onClose, children }: EditorDialogProps) {
  useEscape(onClose);
  return (
    <div className="ed-backdrop" data-cr-overlay={name}>
      <div className="ed-box" role="dialog" aria-modal="true" aria-label={title} style={{ maxWidth: `${width}rem` }}>
        <div className="ed-header">
          <h2 className="ed-title">{title}</h2>
          {headerExtra}
          <button type="button" className="op-icon-button ed-close" title="Close" aria-label="Close" onClick={onClose}>
            <X size={18} aria-hidden />
          </button>
        </div>
        <div className="ed-body">{children}</div>
        <div className="ed-footer">{footer}</div>
      </div>
    </div>
  );
}
