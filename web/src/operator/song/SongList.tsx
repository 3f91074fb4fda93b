import { memo, useState } from 'react';
import { Music } from 'lucide-react';
import type { ClickSorter } from '../clickSorter';
import { VirtualRows } from '../common/VirtualRows';
import type { SongSummary } from '../types';

export interface SongListProps {
  songs: SongSummary[];
  clicks: ClickSorter<string>;
}

// The rail's songs, only those in view in the page: a library of thousands scrolls
// and re-renders as lightly as a short one.
export const SongList = memo(function SongList({ songs, clicks }: SongListProps) {
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  return (
    <div className="op-rail-list" ref={setScroller}>
      {songs.length === 0 && <div className="op-empty">No songs yet — click “New song”.</div>}
      <VirtualRows
        count={songs.length}
        scroller={scroller}
        className="op-rows"
        renderRow={(i) => {
          const s = songs[i];
          return (
            <button
              type="button"
              key={s.id}
              className="op-song"
              data-cr-song={s.id}
              title="Double-click to add to schedule · single-click to edit"
              onClick={() => clicks.click(s.id)}
              onDoubleClick={() => clicks.doubleClick(s.id)}
            >
              <Music size={14} aria-hidden />
              <span className="op-song-text">
                <span className="op-song-title">{s.title}</span>
                <span className="op-song-author">{s.author || '—'}</span>
              </span>
            </button>
          );
        }}
      />
    </div>
  );
});
