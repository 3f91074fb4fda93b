// The browser's selected verses: a click toggles one, a shift-click fills the range.
export type VerseSelection = ReadonlySet<number>;

export function toggleVerse(selection: VerseSelection, verse: number): VerseSelection {
  const next = new Set(selection);
  if (!next.delete(verse)) next.add(verse);
  return next;
}

// With a selection, a shift-click adds every verse from the smallest to the largest
// of the selection and the clicked verse; without one it is a plain click.
export function extendSelection(selection: VerseSelection, verse: number): VerseSelection {
  if (selection.size === 0) return toggleVerse(selection, verse);
  const all = [...selection, verse];
  const next = new Set(selection);
  for (let v = Math.min(...all); v <= Math.max(...all); v++) next.add(v);
  return next;
}

// The passage an add takes: verse 1 when nothing is selected, and every verse between
// the smallest and the largest selected.
export function selectionToAdd(selection: VerseSelection): { selection: VerseSelection; range: readonly [number, number] } {
  const chosen = selection.size === 0 ? new Set([1]) : selection;
  return { selection: chosen, range: [Math.min(...chosen), Math.max(...chosen)] };
}
