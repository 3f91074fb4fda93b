import { describe, expect, it } from 'vitest';
import { breadcrumbChain, childFolders, folderDepth, type SermonFolder } from './folders';
import { dropDestination, type PresentationSummary } from './sermonDrag';

const f = (id: string, parentId: string | null): SermonFolder => ({ id, name: id.toUpperCase(), parentId, createdAt: '' });
// a > b > c, d at the top, e under a folder that is gone, x and y pointing at each other.
const FOLDERS = [f('a', null), f('b', 'a'), f('c', 'b'), f('d', null), f('e', 'gone'), f('x', 'y'), f('y', 'x')];

describe('folderDepth', () => {
  it.each([
    ['the top level', null, 0],
    ['a top folder', 'a', 1],
    ['a second level', 'b', 2],
    ['a third level', 'c', 3],
    ['a link to a missing folder counts and ends the walk', 'e', 2],
    ['a folder missing from the list', 'zz', 1],
    ['a loop ends when it comes round', 'x', 2],
  ])('%s', (_name, id, depth) => {
    expect(folderDepth(FOLDERS, id)).toBe(depth);
  });
});

describe('breadcrumbs and child folders', () => {
  it.each([
    [null, []],
    ['a', ['a']],
    ['c', ['a', 'b', 'c']],
    ['e', ['e']],
    ['x', ['y', 'x']],
  ])('the chain of %s', (id, chain) => {
    expect(breadcrumbChain(FOLDERS, id).map((x) => x.id)).toEqual(chain);
  });

  it('lists the children in the list order', () => {
    expect(childFolders(FOLDERS, null).map((x) => x.id)).toEqual(['a', 'd']);
    expect(childFolders(FOLDERS, 'b').map((x) => x.id)).toEqual(['c']);
    expect(childFolders(FOLDERS, 'c')).toEqual([]);
  });
});

describe('dropDestination', () => {
  const sermon = (folderId: string | null): PresentationSummary => ({ id: 's', title: 'S', folderId, updatedAt: '' });
  it.each([
    ['outside every target', sermon('a'), null, null],
    ['onto its own folder', sermon('a'), { folderId: 'a' }, null],
    ['onto the top level from the top level', sermon(null), { folderId: null }, null],
    ['onto another folder', sermon('a'), { folderId: 'b' }, { folderId: 'b' }],
    ['onto the top level from a folder', sermon('a'), { folderId: null }, { folderId: null }],
    ['nothing dragged', null, { folderId: 'b' }, null],
  ])('%s', (_name, s, target, expected) => {
    expect(dropDestination(s, target)).toEqual(expected);
  });
});
