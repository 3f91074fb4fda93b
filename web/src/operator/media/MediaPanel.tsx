import { useCallback, useEffect, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { createClickSorter } from '../clickSorter';
import { useConfirm } from '../confirm';
import { toast } from '../toast';
import { VirtualRows } from '../common/VirtualRows';
import { MediaCard } from './MediaCard';
import { MediaViewer } from './MediaViewer';
import { VideoProbe } from './VideoProbe';
import { mediaUrl } from '../common/mediaFiles';
import { addedText, emptyText, FILTERS, logoAssetId, probeTarget, shownAssets, type MediaAsset, type MediaFilter } from './mediaRules';
import { useMediaLibrary } from './useMediaLibrary';
import './media.css';

export interface MediaPanelProps {
  logoUrl: string | null;
  confirmBeforeDelete: boolean;
  // Answers whether the media was added, so that a success notice follows only then.
  onAddToSchedule: (id: string) => Promise<boolean>;
}

// Cards per row of the grid; a library of thousands renders only the rows in view.
const COLUMNS = 2;

export function MediaPanel({ logoUrl, confirmBeforeDelete, onAddToSchedule }: MediaPanelProps) {
  const library = useMediaLibrary();
  const confirm = useConfirm();
  const [filter, setFilter] = useState<MediaFilter>('all');
  const [viewed, setViewed] = useState<MediaAsset | null>(null);
  // Videos already measured or given up in this panel's life.
  const [tried, setTried] = useState<ReadonlySet<string>>(() => new Set());
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);

  const addRef = useRef(onAddToSchedule);
  addRef.current = onAddToSchedule;
  const [clicks] = useState(() =>
    createClickSorter<MediaAsset>(setViewed, async (asset) => {
      if (await addRef.current(asset.id)) toast.success(addedText(asset.fileName));
    }),
  );
  useEffect(() => () => clicks.cancel(), [clicks]);

  const { reload } = library;
  const probeDone = useCallback(
    (id: string) => {
      setTried((s) => new Set(s).add(id));
      reload();
    },
    [reload],
  );

  const remove = async (asset: MediaAsset) => {
    if (confirmBeforeDelete) {
      const ok = await confirm({ title: 'Delete media', message: 'Delete this media file? This cannot be undone.' });
      if (!ok) return;
    }
    await library.remove(asset.id);
  };

  const logoId = logoAssetId(logoUrl);
  const probe = probeTarget(library.assets, tried);
  const empty = emptyText(library.assets, filter);
  const shown = shownAssets(library.assets, filter);
  return (
    <div className="op-rail-panel media-panel">
      {probe && <VideoProbe key={probe.id} assetId={probe.id} src={mediaUrl(probe.id)} onDone={() => probeDone(probe.id)} />}
      <div className="media-filters" role="group" aria-label="Media type">
        {FILTERS.map((f) => (
          <button
            type="button"
            key={f.value}
            className={`media-filter${f.value === filter ? ' media-active' : ''}`}
            aria-pressed={f.value === filter}
            onClick={() => setFilter(f.value)}
          >
            {f.label}
          </button>
        ))}
      </div>
      <div className="media-scroll" ref={setScroller}>
        <VirtualRows
          count={Math.ceil(shown.length / COLUMNS)}
          scroller={scroller}
          className="media-grid"
          renderRow={(row) => {
            const cards = shown.slice(row * COLUMNS, (row + 1) * COLUMNS);
            return (
              <div key={row} className="media-grid-row">
                {cards.map((asset) => (
                  <MediaCard
                    key={asset.id}
                    asset={asset}
                    isLogo={asset.id === logoId}
                    justSet={asset.id === library.justSet}
                    onClick={() => clicks.click(asset)}
                    onDoubleClick={() => clicks.doubleClick(asset)}
                    onView={() => {
                      clicks.cancel();
                      setViewed(asset);
                    }}
                    onSetLogo={(on) => void library.setLogo(on ? asset.id : null)}
                    onDelete={() => void remove(asset)}
                  />
                ))}
              </div>
            );
          }}
        />
        {empty && <div className="op-empty media-empty">{empty}</div>}
      </div>
      <button type="button" className="op-plain-button op-rail-button" onClick={() => void library.importFiles()}>
        <Plus size={14} aria-hidden />
        Import media
      </button>
      {viewed && <MediaViewer asset={viewed} onClose={() => setViewed(null)} />}
    </div>
  );
}
