import { Check, Eye, Film, Image as ImageIcon, X } from 'lucide-react';
import { thumbnailUrl } from '../common/mediaFiles';
import type { MediaAsset } from './mediaRules';

export interface MediaCardProps {
  asset: MediaAsset;
  isLogo: boolean;
  justSet: boolean;
  onClick: () => void;
  onDoubleClick: () => void;
  onView: () => void;
  onSetLogo: (on: boolean) => void;
  onDelete: () => void;
}

export function MediaCard({ asset, isLogo, justSet, onClick, onDoubleClick, onView, onSetLogo, onDelete }: MediaCardProps) {
  const isVideo = asset.mediaType === 'video';
  const TypeIcon = isVideo ? Film : ImageIcon;
  return (
    <div className={`media-card${isLogo ? ' media-logo' : ''}`} data-cr-media={asset.id}>
      <button
        type="button"
        className="media-thumb"
        title="Double-click to add to schedule · single-click to preview"
        aria-label={asset.fileName}
        onClick={onClick}
        onDoubleClick={onDoubleClick}
      >
        {asset.hasThumbnail ? (
          <img src={thumbnailUrl(asset.id)} alt="" draggable={false} />
        ) : (
          <span className="media-thumb-waiting">
            <TypeIcon size={20} aria-hidden />
            {isVideo && 'generating thumbnail…'}
          </span>
        )}
      </button>
      <div className="media-name-row">
        <TypeIcon size={12} aria-hidden className="media-type-icon" />
        <span className="media-name" title={asset.fileName}>
          {asset.fileName}
        </span>
        {asset.isBundled && <span className="media-badge media-badge-builtin">Built-in</span>}
        {isLogo && <span className="media-badge media-badge-logo">LOGO</span>}
      </div>
      <div className="media-actions">
        {!isVideo &&
          (isLogo ? (
            <button type="button" className="media-action media-logo-button media-unset" title="Logo mode falls back to the app name until another logo is set" onClick={() => onSetLogo(false)}>
              Unset Logo
            </button>
          ) : (
            <button type="button" className="media-action media-logo-button" title="Logo mode is a static image" onClick={() => onSetLogo(true)}>
              Set as Logo
            </button>
          ))}
        <button type="button" className="media-action" title="View" onClick={onView}>
          <Eye size={12} aria-hidden />
          View
        </button>
        {justSet && (
          <span className="media-just-set">
            <Check size={12} aria-hidden />
            Set
          </span>
        )}
        <button type="button" className="media-delete" title="Delete" aria-label="Delete" onClick={onDelete}>
          <X size={12} aria-hidden />
        </button>
      </div>
    </div>
  );
}
