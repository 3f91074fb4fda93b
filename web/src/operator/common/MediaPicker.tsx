import { Film, Image } from 'lucide-react';
import { thumbnailUrl, type BackgroundFile } from './mediaFiles';
import './mediaPicker.css';

export interface MediaPickerProps {
  files: BackgroundFile[];
  // null: "None".
  selectedId: string | null;
  onPick: (file: BackgroundFile | null) => void;
}

// A background file as a card grid: "None" first, then each file by its thumbnail, or
// by its kind's icon when it has none; the file name is the card's tooltip and name.
export function MediaPicker({ files, selectedId, onPick }: MediaPickerProps) {
  const card = (selected: boolean) => `cr-media-picker-card op-bg-card${selected ? ' op-selected' : ''}`;
  return (
    <div className="cr-media-picker op-bg-grid" data-cr-bg-picker="">
      <button type="button" className={card(selectedId === null)} aria-pressed={selectedId === null} onClick={() => onPick(null)}>
        None
      </button>
      {files.map((f) => (
        <button
          type="button"
          key={f.id}
          className={card(f.id === selectedId)}
          aria-pressed={f.id === selectedId}
          title={String(f.fileName ?? '')}
          aria-label={String(f.fileName ?? '')}
          data-cr-media={f.id}
          onClick={() => onPick(f)}
        >
          {f.hasThumbnail ? (
            <img src={thumbnailUrl(f.id)} alt="" draggable={false} />
          ) : f.mediaType === 'video' ? (
            <Film size={16} aria-hidden />
          ) : (
            <Image size={16} aria-hidden />
          )}
        </button>
      ))}
    </div>
  );
}
