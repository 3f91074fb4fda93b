import { useEffect, useRef, useState } from 'react';
import { Music, Plus } from 'lucide-react';
import { useFirstPaintReport } from '../../shared/firstPaint';
import { useQuery } from '../../shared/query/useQuery';
import { createClickSorter } from '../clickSorter';
import type { SongSummary } from '../types';

export interface SongsTabProps {
  onNewSong: () => void;
  onEditSong: (id: string) => void;
  onAddToSchedule: (songId: string) => void;
}

// The list before its first answer (an answer is always another array).
const NO_SONGS: SongSummary[] = [];

export function SongsTab({ onNewSong, onEditSong, onAddToSchedule }: SongsTabProps) {
  // The box's text is the list's question, so a reload after a write keeps the filter.
  const [query, setQuery] = useState('');
  const list = useQuery('listSongs', [query || null], { keepPrevious: true });
  const songs = list.data ?? NO_SONGS;
  useFirstPaintReport('operator', songs, NO_SONGS);
  // The latest handlers, read when the click timer runs out.
  const handlers = useRef({ onEditSong, onAddToSchedule });
  handlers.current = { onEditSong, onAddToSchedule };
  const [clicks] = useState(() =>
    createClickSorter<string>(
      (id) => handlers.current.onEditSong(id),
      (id) => handlers.current.onAddToSchedule(id),
    ),
  );
  useEffect(() => () => clicks.cancel(), [clicks]);

  return (
    <div className="op-rail-panel">
      <input
        className="op-search"
        type="search"
        placeholder="Search songs…"
        value={query}
        onChange={(e) => setQuery(e.target.value)}
      />
      <div className="op-rail-list">
        {songs.length === 0 && <div className="op-empty">No songs yet — click “New song”.</div>}
        {songs.map((s) => (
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
        ))}
      </div>
      <button type="button" className="op-plain-button op-rail-button" onClick={onNewSong}>
        <Plus size={14} aria-hidden />
        New song
      </button>
    </div>
  );
}
