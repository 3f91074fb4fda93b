import { useEffect, useRef, useState } from 'react';
import { Loader2, Search } from 'lucide-react';
import { errorText } from '../../shared/errorText';
import { toast } from '../toast';
import { LYRICS_HOST } from './lyricsHost';
import { lyricsQuery, type LyricsHit } from './lyricsHit';

export interface LyricsSearchProps {
  title: string;
  author: string;
  onPick: (hit: LyricsHit) => void;
}

export function LyricsSearch({ title, author, onPick }: LyricsSearchProps) {
  const query = lyricsQuery(title, author);
  const [running, setRunning] = useState(false);
  const [message, setMessage] = useState('');
  const [hits, setHits] = useState<LyricsHit[]>([]);
  // Each search takes the next number; an answer whose number is no longer the
  // latest (a later search, or the step left) is dropped.
  const latest = useRef(0);
  useEffect(
    () => () => {
      latest.current += 1;
    },
    [],
  );

  const search = () => {
    const mine = ++latest.current;
    setRunning(true);
    setMessage('');
    setHits([]);
    window.api.searchLyrics(query).then(
      (list: unknown) => {
        if (mine !== latest.current) return;
        const found = Array.isArray(list) ? (list as LyricsHit[]) : [];
        setHits(found);
        if (found.length === 0) setMessage('No lyrics found for that search.');
        setRunning(false);
      },
      (e: unknown) => {
        if (mine !== latest.current) return;
        const text = errorText(e, `Couldn't reach ${LYRICS_HOST}`);
        setMessage(`${text} — you can still paste lyrics below.`);
        toast.error(text);
        setRunning(false);
      },
    );
  };

  const pick = (hit: LyricsHit) => {
    setHits([]);
    onPick(hit);
  };

  return (
    <div className="se-search">
      <div className="se-search-row">
        <button type="button" className="se-button se-primary" disabled={running || query === ''} onClick={search}>
          {running ? <Loader2 size={14} className="se-spin" aria-hidden /> : <Search size={14} aria-hidden />}
          Search
        </button>
        {query === '' ? <span className="se-dim">Type a song title first.</span> : <span className="se-query">“{query}”</span>}
      </div>
      {message !== '' && <div className="se-search-message">{message}</div>}
      {hits.length > 0 && (
        <div className="se-hits" role="list">
          {hits.map((hit, i) => (
            <button type="button" role="listitem" key={i} className="se-hit" onClick={() => pick(hit)}>
              <span className="se-hit-title">{hit.trackName}</span>
              <span className="se-hit-artist">{hit.artistName}</span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
