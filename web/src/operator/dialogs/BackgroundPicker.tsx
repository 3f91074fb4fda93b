import { Film, Image } from 'lucide-react';
import { MEDIA_ORIGIN } from '../../shared/render/theme';

// One row of "media:list", as far as the background cards read it.
export interface MediaAsset {
  id: string;
  mediaType: string;
  fileName: string;
  hasThumbnail: boolean;
}

export function readBackgroundAssets(v: unknown): MediaAsset[] {
  if (!Array.isArray(v)) return [];
  return v.filter(
    (m): m is MediaAsset => !!m && typeof m.id === 'string' && (m.mediaType === 'image' || m.mediaType === 'video'),
  );
}

export interface BackgroundPickerProps {
  assets: MediaAsset[];
  selectedId: string | null;
  onPick: (asset: MediaAsset | null) => void;
}

export function BackgroundPicker({ assets, selectedId, onPick }: BackgroundPickerProps) {
  const card = (selected: boolean) => `op-bg-card${selected ? ' op-selected' : ''}`;
  return (
    <div className="op-field">
      <span className="op-field-label">Background (from the media library — image or video)</span>
      <div className="op-bg-grid">
        <button type="button" className={card(selectedId === null)} aria-pressed={selectedId === null} onClick={() => onPick(null)}>
          None
        </button>
        {assets.map((m) => (
          <button
            type="button"
            key={m.id}
            className={card(m.id === selectedId)}
            aria-pressed={m.id === selectedId}
            title={String(m.fileName ?? '')}
            aria-label={String(m.fileName ?? '')}
            onClick={() => onPick(m)}
          >
            {m.hasThumbnail ? (
              <img src={`${MEDIA_ORIGIN}/media/thumbnails/${encodeURIComponent(m.id)}`} alt="" draggable={false} />
            ) : m.mediaType === 'video' ? (
              <Film size={16} aria-hidden />
            ) : (
              <Image size={16} aria-hidden />
            )}
          </button>
        ))}
      </div>
    </div>
  );
}
