import { useDeferredValue, useEffect, useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { useFirstPaintReport } from '../../shared/firstPaint';
import { useQuery } from '../../shared/query/useQuery';
import { createClickSorter } from '../clickSorter';
import { SongList } from './SongList';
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
  // The box shows each keystroke at once; the list follows the newest answer when the
  // page has time for it. The query reads the box's current text alone, so an answer
  // to an older text never reaches the list.
  const songs = useDeferredValue(list.data ?? NO_SONGS);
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
      <SongList songs={songs} clicks={clicks} />
      <button type="button" className="op-plain-button op-rail-button" onClick={onNewSong}>
        <Plus size={14} aria-hidden />
        New song
      </button>
    </div>
  );
}
