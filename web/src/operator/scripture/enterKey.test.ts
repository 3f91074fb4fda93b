import { describe, expect, it } from 'vitest';
import { boxEnter, type BoxState } from './enterKey';

const HITS = ['Jn 13:34', '1 Jn 4:7'];

describe('Enter in the scripture box', () => {
  it.each<[string, BoxState<string>, ReturnType<typeof boxEnter<string>>]>([
    ['a reference adds the reference', { searching: false, hitsCurrent: false, hits: HITS, highlight: 0 }, { kind: 'reference' }],
    ['a reference adds it even with hits shown', { searching: false, hitsCurrent: true, hits: HITS, highlight: 1 }, { kind: 'reference' }],
    ['words with their hits add the highlighted one', { searching: true, hitsCurrent: true, hits: HITS, highlight: 1 }, { kind: 'hit', hit: '1 Jn 4:7' }],
    ['words whose search is pending add nothing', { searching: true, hitsCurrent: false, hits: HITS, highlight: 0 }, { kind: 'nothing' }],
    ['words without hits add nothing', { searching: true, hitsCurrent: true, hits: [], highlight: 0 }, { kind: 'nothing' }],
  ])('%s', (_name, state, action) => {
    expect(boxEnter(state)).toEqual(action);
  });
});
