import { useEscape } from '../useEscape';
import { mediaUrl } from '../common/mediaFiles';
import { viewerWidth, type MediaAsset } from './mediaRules';

export interface MediaViewerProps {
  asset: MediaAsset;
  onClose: () => void;
}

// The asset over the whole window; a click beside it or Escape closes it.
export function MediaViewer({ asset, onClose }: MediaViewerProps) {
  useEscape(onClose);
  const src = mediaUrl(asset.id);
  const size = { width: viewerWidth(asset) };
  return (
    <div
      className="media-viewer"
      role="dialog"
      aria-label={asset.fileName}
      data-cr-viewer={asset.id}
      onClick={(e) => {
        if (e.target === e.currentTarget) onClose();
      }}
    >
      <div className="media-viewer-content">
        {asset.mediaType === 'video' ? (
          <video className="media-viewer-media" style={size} src={src} controls autoPlay muted />
        ) : (
          <img className="media-viewer-media" style={size} src={src} alt={asset.fileName} />
        )}
        <div className="media-viewer-caption">
          <span className="media-viewer-name">{asset.fileName}</span>
          <button type="button" className="media-viewer-close" onClick={onClose}>
            Close
          </button>
        </div>
      </div>
    </div>
  );
}
