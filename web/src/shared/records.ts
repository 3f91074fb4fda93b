// The records the back end's commands take and answer, as the pages see them. The
// command table (commands.ts) types every facade method with these; pages import
// them from here rather than declaring copies of their own.
import type { BannerConfig, CountdownConfig, OutputMode, RenderTheme, ScheduleItemView } from './types';

export type { CountdownConfig, OutputMode, ScheduleItemView };

// Songs.

export interface Song {
  id: string;
  title: string;
  author: string | null;
  copyright: string | null;
  ccliNumber: string | null;
  themes: string | null;
  keySignature: string | null;
  tempoBpm: number | null;
  notes: string | null;
  defaultThemeId: string | null;
  linesPerSlide: number | null;
  slideMode: string | null;
  createdAt: string;
  updatedAt: string;
}

export interface SongSlideDetail {
  id: string;
  songId: string;
  sectionId: string;
  slideIndexInSection: number;
  lines: string[];
  themeId: string | null;
}

export interface SongSectionDetail {
  id: string;
  songId: string;
  label: string;
  kind: string;
  sortOrder: number;
  repeatHint: string | null;
  slides: SongSlideDetail[];
}

// A song with its sections and its default arrangement (positions in `sections`).
export interface SongDetail extends Song {
  sections: SongSectionDetail[];
  arrangement: number[];
}

export interface SectionInput {
  label: string;
  kind: string;
  text: string;
}

// Left-out or null fields store nothing; a left-out `id` makes a new song.
export interface SongInput {
  id?: string | null;
  title: string;
  author?: string | null;
  copyright?: string | null;
  ccliNumber?: string | null;
  themes?: string | null;
  keySignature?: string | null;
  tempoBpm?: number | null;
  notes?: string | null;
  defaultThemeId?: string | null;
  linesPerSlide?: number | null;
  slideMode?: string | null;
  sections: SectionInput[];
  arrangement?: number[] | null;
}

export interface LyricsHit {
  id: number;
  trackName: string;
  artistName: string;
  albumName: string | null;
  durationS: number | null;
  plainLyrics: string;
  hasSynced: boolean;
}

// Themes.

// The renderer's theme with its background named by the media identifier instead
// of the file's addresses.
export type Theme = Omit<RenderTheme, 'bgMediaUrl' | 'bgThumbnailUrl'> & { bgMediaId: string | null; isBuiltin: boolean };

// An empty or left-out `id` makes a new theme; other left-out fields keep the stored
// value (or take the default).
export type ThemeInput = { id?: string | null; name: string } & Partial<
  { [K in Exclude<keyof Theme, 'id' | 'name' | 'isBuiltin'>]: Theme[K] | null }
>;

export type DefaultType = 'song' | 'scripture' | 'sermon';
export type ThemeDefaults = Record<DefaultType, string | null>;

// Schedules and their rows.

export interface Schedule {
  id: string;
  name: string;
  scheduledFor: string | null;
  notes: string | null;
  createdAt: string;
  updatedAt: string;
}

export type SplitMode = 'auto' | 'per-verse' | 'per-range';

export interface ScripturePayload {
  translationId: string;
  bookId: string;
  chapter: number;
  verseStart: number | null;
  verseEnd: number | null;
  mode: SplitMode;
}

// Bibles.

export interface BibleTranslation {
  id: string;
  name: string;
  language: string;
  license: string;
  copyrightHolder: string | null;
  versification: string;
  isBundled: boolean;
}

export interface BibleBook {
  id: string;
  translationId: string;
  name: string;
  bookNumber: number;
  chapterCount: number;
}

export interface BibleVerse {
  translationId: string;
  bookId: string;
  chapter: number;
  verse: number;
  text: string;
}

export interface VerseSearchHit extends BibleVerse {
  snippet: string;
}

// Sermons, announcements and their folders. A presentation's payload is JSON text.

export interface Presentation {
  id: string;
  type: string;
  title: string;
  themeId: string | null;
  folderId: string | null;
  payload: string;
  createdAt: string;
  updatedAt: string;
}

export interface PresentationSummary {
  id: string;
  title: string;
  folderId: string | null;
  updatedAt: string;
}

export interface SermonSlideInput {
  lines: string[];
  notes?: string | null;
}

// A left-out `folderId` keeps a stored sermon's folder.
export interface SermonInput {
  id?: string | null;
  title: string;
  themeId?: string | null;
  folderId?: string | null;
  slides: SermonSlideInput[];
}

// An announcement's fields are those of the banner it shows.
export type AnnouncementInput = { id?: string | null; title: string } & BannerConfig;

export interface SermonFolder {
  id: string;
  name: string;
  parentId: string | null;
  createdAt: string;
}

export interface FolderInput {
  name: string;
  parentId?: string | null;
}

// Media.

export interface MediaAsset {
  id: string;
  fileName: string;
  mediaType: 'image' | 'video' | string;
  durationS: number | null;
  width: number | null;
  height: number | null;
  sizeBytes: number | null;
  hasThumbnail: boolean;
  createdAt: string;
  isBundled: boolean;
}

export interface VideoMetadataInput {
  id: string;
  width: number;
  height: number;
  durationS: number;
  thumbnailPngDataUrl: string;
}

// Live control. A countdown's left-out optional fields are null.

export type CountdownInput = Omit<CountdownConfig, 'label' | 'finishedMessage' | 'bgMediaId' | 'bgMediaType'> &
  Partial<Pick<CountdownConfig, 'label' | 'finishedMessage' | 'bgMediaId' | 'bgMediaType'>>;

// Displays. Monitor identifiers are 64-bit: the facade hands them over as numbers
// while they fit a double exactly and as BigInts beyond that.

export type MonitorId = number | bigint;

export interface Bounds {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface DisplayInfo {
  id: MonitorId;
  label: string;
  bounds: Bounds;
  isPrimary: boolean;
  workArea: Bounds;
}

// Settings and the application.

export interface AppSettings {
  uiTheme: string;
  uiFontScale: number;
  confirmBeforeDelete: boolean;
  defaultTranslationId: string | null;
  defaultLinesPerSlide: number;
  hiddenTranslationIds: string[];
  autoDownloadUpdates: boolean;
  clockEnabled: boolean;
  clockPosition: string;
  stageEnabled: boolean;
  stageAutoOpen: boolean;
  stageLayout: boolean;
  keepOutputOnClose: boolean;
}

export interface AppInfo {
  platform: string;
  version: string;
}

export interface RemoteInfo {
  port: number;
  addresses: string[];
  urls: string[];
  qrSvg: string | null;
}
