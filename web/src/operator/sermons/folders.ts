// The sermon folder tree, built from the flat list "sermonFolders:list" answers.
import type { SermonFolder } from '../../shared/records';

export type { SermonFolder };

export const maxFolderDepth = 3;

// 0 for the top level; a link to a folder missing from the list still counts as a
// level and ends the walk.
export function folderDepth(folders: readonly SermonFolder[], id: string | null): number {
  if (id === null) return 0;
  const byId = new Map(folders.map((f) => [f.id, f]));
  const seen = new Set<string>([id]);
  let depth = 1;
  let parent = byId.get(id)?.parentId ?? null;
  while (parent !== null && !seen.has(parent)) {
    depth += 1;
    seen.add(parent);
    parent = byId.get(parent)?.parentId ?? null;
  }
  return depth;
}

// The current folder and its ancestors that are in the list, from the top down.
export function breadcrumbChain(folders: readonly SermonFolder[], id: string | null): SermonFolder[] {
  const byId = new Map(folders.map((f) => [f.id, f]));
  const chain: SermonFolder[] = [];
  let folder = id === null ? undefined : byId.get(id);
  while (folder && !chain.includes(folder)) {
    chain.unshift(folder);
    folder = folder.parentId === null ? undefined : byId.get(folder.parentId);
  }
  return chain;
}

export function childFolders(folders: readonly SermonFolder[], id: string | null): SermonFolder[] {
  return folders.filter((f) => (f.parentId ?? null) === id);
}
