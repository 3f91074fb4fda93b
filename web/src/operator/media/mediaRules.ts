// The media library's rules: which assets show, which video is measured next, and the
// panel's texts.
import type { MediaAsset } from '../../shared/records';

export type { MediaAsset };

export type MediaFilter = 'all' | 'image' | 'video';

export const FILTERS: ReadonlyArray<{ value: MediaFilter; label: string }> = [
  { value: 'all', label: 'All' },
  { value: 'image', label: 'Images' },
  { value: 'video', label: 'Videos' },
];

// Every logo address ends in "/media/" and the asset's identifier.
export function logoAssetId(logoUrl: string | null): string | null {
  if (logoUrl === null) return null;
  return logoUrl.slice(logoUrl.lastIndexOf('/') + 1);
}

export function shownAssets(assets: readonly MediaAsset[], filter: MediaFilter): MediaAsset[] {
  return filter === 'all' ? [...assets] : assets.filter((a) => a.mediaType === filter);
}

// The first video of the whole list still waiting for its size, passing over those
// already tried: one that could not be measured must not hold up the rest.
export function probeTarget(assets: readonly MediaAsset[], tried: ReadonlySet<string>): MediaAsset | null {
  return assets.find((a) => a.mediaType === 'video' && a.width === null && !tried.has(a.id)) ?? null;
}

export function emptyText(assets: readonly MediaAsset[], filter: MediaFilter): string | null {
  if (assets.length === 0) return 'No media yet — import an image or video below.';
  if (shownAssets(assets, filter).length === 0) return `No ${filter}s in the library.`;
  return null;
}

// The notice after an import, from the list's length before and after; none when nothing came.
export function importedText(before: number, after: number): string | null {
  const added = after - before;
  if (added <= 0) return null;
  return `Imported ${added} file${added === 1 ? '' : 's'}`;
}

// The viewer's width for an asset of known size: as large as fits in the window's width
// and 80 % of its height, small files grown; unknown sizes keep the file's own.
export function viewerWidth(asset: Pick<MediaAsset, 'width' | 'height'>): string | undefined {
  const { width, height } = asset;
  if (!width || !height || width <= 0 || height <= 0) return undefined;
  return `min(100%, ${Number((80 * width / height).toFixed(4))}vh)`;
}

export const addedText = (fileName: string) => `Added “${fileName}” to the schedule`;

