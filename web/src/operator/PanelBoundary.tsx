import { Component, type ErrorInfo, type ReactNode } from 'react';
import { invokeLogged } from '../shared/globals';

interface Props {
  name: string;
  // Editors and dialogs: the notice shows in an overlay that this closes.
  onClose?: () => void;
  children: ReactNode;
}

// A panel, editor or dialog that throws while drawing is replaced by a short notice,
// logged, and the rest of the window (top bar, live keys) keeps working.
export class PanelBoundary extends Component<Props, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    const where = (info.componentStack ?? '').trim().split('\n')[0] ?? '';
    invokeLogged('debug:log', { message: `panel failed ${this.props.name}: ${String(error)} ${where}` }).catch(() => {});
  }

  render() {
    if (!this.state.failed) return this.props.children;
    const { name, onClose } = this.props;
    const notice = (
      <div className="op-panel-failed" role="alert" data-cr-failed={name}>
        {name} stopped working because of an error. The rest of the window still works.
      </div>
    );
    if (!onClose) return notice;
    return (
      <div className="op-overlay">
        <div className="op-overlay-box" role="dialog" aria-label={name}>
          {notice}
          <button type="button" className="op-plain-button" onClick={onClose}>
            Close
          </button>
        </div>
      </div>
    );
  }
}
