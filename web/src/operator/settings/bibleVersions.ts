import type { BibleTranslation } from '../../shared/records';

// One row of "bibles:list", as far as the settings read it.
export type Translation = Pick<BibleTranslation, 'id' | 'name' | 'language'>;

export function visibleTranslations(all: readonly Translation[], hidden: readonly string[]): Translation[] {
  return all.filter((t) => !hidden.includes(t.id));
}

// The hidden list after a click on a translation, or null when that click would hide
// the last installed translation still shown. Identifiers in the hidden list that name
// no installed translation count for nothing and stay.
export function toggleHidden(all: readonly Translation[], hidden: readonly string[], id: string): string[] | null {
  const once = [...new Set(hidden)];
  if (once.includes(id)) return once.filter((x) => x !== id);
  if (visibleTranslations(all, once).length <= 1) return null;
  return [...once, id];
}
