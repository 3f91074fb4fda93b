import type { RenderTheme } from '../shared/types';

// A theme as "themes:list" answers it; the shell only hands it on.
export type Theme = RenderTheme & Record<string, unknown>;

// One row of "songs:list".
export interface SongSummary {
  id: string;
  title: string;
  author: string | null;
}
