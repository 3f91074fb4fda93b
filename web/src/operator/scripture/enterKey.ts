// What Enter in the scripture box acts on: outside a search, the typed reference; in a
// search, the highlighted hit, but only of hits found for the words now in the box
// (while their search is pending, the hits shown are the previous words').
export type BoxEnter<H> = { kind: 'reference' } | { kind: 'hit'; hit: H } | { kind: 'nothing' };

export interface BoxState<H> {
  searching: boolean;
  // The hits belong to the box's current text.
  hitsCurrent: boolean;
  hits: readonly H[];
  highlight: number;
}

export function boxEnter<H>({ searching, hitsCurrent, hits, highlight }: BoxState<H>): BoxEnter<H> {
  if (!searching) return { kind: 'reference' };
  const hit = hitsCurrent ? hits[highlight] : undefined;
  return hit === undefined ? { kind: 'nothing' } : { kind: 'hit', hit };
}
