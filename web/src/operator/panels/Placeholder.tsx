import { useEscape } from '../useEscape';

// Stand-ins for panels that are not built yet: an empty region with the panel's name,
// and an overlay that closes like a dialog.
export function PanelPlaceholder({ name }: { name: string }) {
  return (
    <div className="op-placeholder" data-cr-panel={name}>
      {name}
    </div>
  );
}

export function OverlayPlaceholder({ name, onClose }: { name: string; onClose: () => void }) {
  useEscape(onClose);
  return (
    <div className="op-overlay" data-cr-overlay={name}>
      <div className="op-overlay-box" role="dialog" aria-label={name}>
        <div className="op-placeholder">{name}</div>
        <button type="button" className="op-plain-button" onClick={onClose}>
          Close
        </button>
      </div>
    </div>
  );
}
