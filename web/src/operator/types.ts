import type { Song } from '../shared/records';

// A theme as "themes:list" answers it; the shell only hands it on.
export type { Theme } from '../shared/records';

// What the songs list shows of a row of "songs:list".
export type SongSummary = Pick<Song, 'id' | 'title' | 'author'>;
