import { useRef, type KeyboardEvent, type MouseEvent } from 'react';
import { NumberGrid } from './NumberGrid';
import type { VerseSelection } from './verseSelection';

export interface VersePickerProps {
  heading: string;
  verseCount: number;
  selection: VerseSelection;
  onPick: (verse: number, shift: boolean) => void;
  onAdd: (live: boolean) => void;
  onBack: () => void;
}

function selectedText(count: number): string {
  if (count === 0) return '';
  return ` · ${count} ${count === 1 ? 'verse' : 'verses'} selected`;
}

export function VersePicker({ heading, verseCount, selection, onPick, onAdd, onBack }: VersePickerProps) {
  const actions = useRef<HTMLDivElement>(null);
  // Enter anywhere in the verse view (the back button aside) adds, with Shift and
  // goes live, instead of pressing the focused verse; on "Add" or "Add + Live" it
  // presses that button, as Enter does on any button.
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== 'Enter' || e.nativeEvent.isComposing) return;
    if (actions.current?.contains(e.target as Node)) return;
    e.preventDefault();
    onAdd(e.shiftKey);
  };
  return (
    <div className="op-sc-verses">
      <button type="button" className="op-sc-back" onClick={onBack}>
        ‹ chapters
      </button>
      <div className="op-sc-verse-view" onKeyDown={onKeyDown}>
        <div className="op-sc-heading">
          {heading}
          {selectedText(selection.size)}
        </div>
        <NumberGrid count={verseCount} columns={9} noun="Verse" selected={selection} onPick={(n, e: MouseEvent) => onPick(n, e.shiftKey)} />
        <div className="op-sc-hint">
          Shift-click for a range · Enter to add{selection.size === 0 ? ' (starts at v1)' : ''}
        </div>
        <div className="op-sc-actions" ref={actions}>
          <button type="button" className="op-sc-add" onClick={() => onAdd(false)}>
            Add
          </button>
          <button type="button" className="op-sc-add-live" onClick={() => onAdd(true)}>
            Add + Live
          </button>
        </div>
      </div>
    </div>
  );
}
