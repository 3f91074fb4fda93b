// One hit of "lyrics:search", and the query made from a song's title and author.
export interface LyricsHit {
  id: number;
  trackName: string;
  artistName: string;
  albumName: string | null;
  durationS: number | null;
  plainLyrics: string;
  hasSynced: boolean;
}

export const lyricsQuery = (title: string, author: string) =>
  [title.trim(), author.trim()].filter((s) => s !== '').join(' ');
