import { useEffect, useRef, useState } from 'react';
import { VirtualRows, type VirtualRowsHandle } from '../common/VirtualRows';
import type { LocalNames } from './books';
import { formatShortReference } from './reference';
import { splitSnippet } from './snippet';
import type { VerseSearchHit } from './types';

export interface SearchHitsProps {
  hits: VerseSearchHit[];
  highlight: number;
  // The text last searched: "No matches." only after a search of something.
  searched: string;
  localNames?: LocalNames;
  onHighlight: (index: number) => void;
  onAdd: (hit: VerseSearchHit) => void;
}

// The snippet as text, its matched words marked; the markers themselves never show.
function Snippet({ text }: { text: string }) {
  return (
    <span className="op-sc-snippet">
      {splitSnippet(text).map((piece, i) => (piece.hit ? <mark key={i}>{piece.text}</mark> : <span key={i}>{piece.text}</span>))}
    </span>
  );
}

export function SearchHits({ hits, highlight, searched, localNames, onHighlight, onAdd }: SearchHitsProps) {
  const [list, setList] = useState<HTMLDivElement | null>(null);
  const rows = useRef<VirtualRowsHandle>(null);
  useEffect(() => {
    rows.current?.scrollToIndex(highlight);
  }, [highlight, hits, list]);
  if (hits.length === 0) return searched.trim() !== '' ? <div className="op-sc-hits op-sc-none">No matches.</div> : null;
  return (
    <div className="op-sc-hits" role="listbox" aria-label="Matching verses" ref={setList}>
      <VirtualRows
        count={hits.length}
        scroller={list}
        className="op-rows"
        handle={rows}
        renderRow={(i) => {
          const hit = hits[i];
          return (
            <div
              key={`${hit.bookId} ${hit.chapter}:${hit.verse}`}
              role="option"
              aria-selected={i === highlight}
              className="op-sc-hit"
              title="Enter to add · Shift+Enter to add & go live"
              onMouseEnter={() => onHighlight(i)}
              onDoubleClick={() => onAdd(hit)}
            >
              <div className="op-sc-hit-text">
                <span className="op-sc-hit-ref">
                  {formatShortReference({ bookId: hit.bookId, chapter: hit.chapter, verseStart: hit.verse, verseEnd: hit.verse }, localNames)}
                </span>
                <Snippet text={hit.snippet} />
              </div>
            </div>
          );
        }}
      />
    </div>
  );
}
