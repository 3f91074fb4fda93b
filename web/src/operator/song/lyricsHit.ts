// One hit of "lyrics:search", and the query made from a song's title and author.
export type { LyricsHit } from '../../shared/records';

export const lyricsQuery = (title: string, author: string) =>
  [title.trim(), author.trim()].filter((s) => s !== '').join(' ');
