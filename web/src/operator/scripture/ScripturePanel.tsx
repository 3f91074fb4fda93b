import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { ChevronDown, ChevronRight } from 'lucide-react';
import { localNamesFor } from './books';
import { BookSuggestions } from './BookSuggestions';
import { boxEnter } from './enterKey';
import { PassagePreview } from './PassagePreview';
import { referencePayload, versesPayload } from './payload';
import { formatReference, isSearchMode, parseReference, toPassageRef } from './reference';
import { ScriptureBrowser } from './ScriptureBrowser';
import { SearchHits } from './SearchHits';
import { TranslationBar } from './TranslationBar';
import type { AddPassage, ScripturePayload, SplitMode, VerseSearchHit } from './types';
import { useBooks, usePassage, useTranslations, useVerseSearch } from './useBibleData';
import type { FocusRequest } from '../focusRequest';
import './scripture.css';

export interface ScripturePanelProps {
  onAddToSchedule: AddPassage;
  onAddAndGoLive: AddPassage;
  focusRequest: FocusRequest;
  defaultTranslationId: string | null;
  hiddenTranslationIds: string[];
}

export function ScripturePanel({ onAddToSchedule, onAddAndGoLive, focusRequest, defaultTranslationId, hiddenTranslationIds }: ScripturePanelProps) {
  const { translations, translationId, setTranslationId } = useTranslations(defaultTranslationId, hiddenTranslationIds);
  const books = useBooks(translationId);
  const [text, setText] = useState('');
  const [mode, setMode] = useState<SplitMode>('auto');
  const [browsing, setBrowsing] = useState(true);
  const [highlight, setHighlight] = useState(0);
  const box = useRef<HTMLInputElement>(null);

  const parsed = useMemo(() => parseReference(text), [text]);
  const searching = isSearchMode(parsed);
  const search = useVerseSearch(translationId, text, searching);
  const hasPassage = parsed.bookId !== null && parsed.chapter !== null && parsed.chapter > 0;
  const verseEnd = parsed.verseEnd ?? parsed.verse;
  const preview = usePassage(translationId, parsed.bookId, parsed.chapter, parsed.verse, verseEnd);
  const ref = toPassageRef(text);
  const localNames = localNamesFor(translationId);
  const unusable = text.trim() !== '' && ref === null && !searching;

  useEffect(
    () =>
      focusRequest.listen(() => {
        box.current?.focus();
        box.current?.select();
      }),
    [focusRequest],
  );

  const handOn = (payload: ScripturePayload, live: boolean) => void (live ? onAddAndGoLive : onAddToSchedule)(payload);
  const addReference = (live: boolean) => {
    if (ref) handOn(referencePayload(ref, translationId ?? '', preview?.length ?? 0, mode), live);
  };
  const addHit = (hit: VerseSearchHit, live: boolean) =>
    handOn(versesPayload(translationId ?? '', hit.bookId, hit.chapter, [hit.verse, hit.verse], mode), live);

  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.nativeEvent.isComposing) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      const action = boxEnter({ searching, hitsCurrent: search.current, hits: search.hits, highlight });
      if (action.kind === 'reference') addReference(e.shiftKey);
      else if (action.kind === 'hit') addHit(action.hit, e.shiftKey);
    } else if (searching && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) {
      e.preventDefault();
      const step = e.key === 'ArrowDown' ? 1 : -1;
      setHighlight((i) => Math.max(0, Math.min(search.hits.length - 1, i + step)));
    }
  };

  return (
    <div className="op-rail-panel op-sc">
      <TranslationBar
        translations={translations}
        translationId={translationId}
        onTranslation={(id) => {
          setTranslationId(id);
          setHighlight(0);
        }}
        mode={mode}
        onMode={setMode}
      />
      <input
        ref={box}
        className={`op-search op-sc-box${unusable ? ' op-sc-unusable' : ''}`}
        type="text"
        aria-label="Reference or words"
        placeholder="Jn 3:16 · or any words"
        spellCheck={false}
        value={text}
        onChange={(e) => {
          setText(e.target.value);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
      />
      {parsed.stage === 'book' && parsed.bookSuggestions.length > 0 && (
        <BookSuggestions
          suggestions={parsed.bookSuggestions}
          onChoose={(name) => {
            setText(name);
            box.current?.focus();
          }}
        />
      )}
      {hasPassage && (
        <PassagePreview
          heading={formatReference({ bookId: parsed.bookId!, chapter: parsed.chapter!, verseStart: parsed.verse, verseEnd }, localNames)}
          verses={preview}
          asked={translationId !== null}
          usable={ref !== null}
          onAdd={addReference}
        />
      )}
      {searching && (
        <SearchHits
          hits={search.hits}
          highlight={highlight}
          searched={search.searched}
          localNames={localNames}
          onHighlight={setHighlight}
          onAdd={(hit) => addHit(hit, false)}
        />
      )}
      <button type="button" className="op-sc-toggle" aria-expanded={browsing} onClick={() => setBrowsing((b) => !b)}>
        {browsing ? <ChevronDown size={14} aria-hidden /> : <ChevronRight size={14} aria-hidden />}
        Browse books
      </button>
      {browsing && (
        <div className="op-sc-browser">
          <ScriptureBrowser
            books={books}
            translationId={translationId}
            filter={parsed.stage === 'book' ? parsed.bookToken : ''}
            mode={mode}
            onAddToSchedule={onAddToSchedule}
            onAddAndGoLive={onAddAndGoLive}
          />
        </div>
      )}
    </div>
  );
}
