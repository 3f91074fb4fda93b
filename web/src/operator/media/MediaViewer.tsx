import { useRef } from 'react';
import { useEscape } from '../useEscape';
import { mediaUrl } from '../common/mediaFiles';
import { viewerWidth, type MediaAsset } from './mediaRules';

export interface MediaViewerProps {
  asset: MediaAsset;
  onClose: () => void;
}

// The asset over the whole window; a click beside it or Escape closes it. The column
// that holds the asset and its caption spans the window's width, so a click left or
// right of a narrow (portrait) asset lands on that column, not on the backdrop.
export function MediaViewer({ asset, onClose }: MediaViewerProps) {
  useEscape(onClose);
  const content = useRef<HTMLDivElement>(null);
  const src = mediaUrl(asset.id);
  const size = { width: viewerWidth(asset) };
  return (
    <div
      className="media-viewer"
      role="dialog"
      aria-label={asset.fileName}
      data-cr-viewer={asset.id}
      onClick={(e) => {
        if (e.target === e.currentTarget || e.target === content.current) onClose();
      }}
    >
      <div className="media-viewer-content" ref={content}>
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
