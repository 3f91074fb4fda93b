import { useEffect, useRef } from 'react';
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
  const list = useRef<HTMLDivElement>(null);
  useEffect(() => {
    list.current?.querySelector('[aria-selected="true"]')?.scrollIntoView({ block: 'nearest' });
  }, [highlight, hits]);
  if (hits.length === 0) return searched.trim() !== '' ? <div className="op-sc-hits op-sc-none">No matches.</div> : null;
  return (
    <div className="op-sc-hits" role="listbox" aria-label="Matching verses" ref={list}>
      {hits.map((hit, i) => (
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
      ))}
    </div>
  );
}
