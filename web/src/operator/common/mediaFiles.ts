// Media files as the pickers and the media panel address them, and the background
// choices a "media:list" answer offers.
import { MEDIA_ORIGIN } from '../../shared/render/theme';

// Identifiers go into the path encoded.
export const mediaUrl = (id: string) => `${MEDIA_ORIGIN}/media/${encodeURIComponent(id)}`;
export const thumbnailUrl = (id: string) => `${MEDIA_ORIGIN}/media/thumbnails/${encodeURIComponent(id)}`;

// One row of "media:list", as far as a background picker reads it.
export interface BackgroundFile {
  id: string;
  mediaType: string;
  fileName: string;
  hasThumbnail: boolean;
}

// The images and videos of a "media:list" answer, in its order; anything else, or an
// answer that is no list, offers none.
export function readBackgroundFiles(v: unknown): BackgroundFile[] {
  if (!Array.isArray(v)) return [];
  return v.filter(
    (m): m is BackgroundFile => !!m && typeof m.id === 'string' && (m.mediaType === 'image' || m.mediaType === 'video'),
  );
}
