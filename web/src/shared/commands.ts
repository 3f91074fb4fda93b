// The facade's methods: for each, the command it calls, its argument keys in parameter
// order and the method's type. A key ending in "?" is optional and sent as null when
// left out. The type is checked against the keys: as many parameters as keys, and the
// optional ones exactly where the keys end in "?".
import type {
  AnnouncementInput, AppInfo, AppSettings, BibleBook, BibleTranslation, BibleVerse, CountdownConfig, CountdownInput,
  DefaultType, DisplayInfo, FolderInput, LyricsHit, MediaAsset, MonitorId, OutputMode, Presentation,
  PresentationSummary, RemoteInfo, Schedule, ScheduleItemView, ScripturePayload, SermonFolder, SermonInput, Song,
  SongDetail, SongInput, Theme, ThemeDefaults, ThemeInput, VerseSearchHit, VideoMetadataInput,
} from './records';

type Method = (...args: never[]) => Promise<unknown>;

// true for each optional parameter, false for each required one; a rest parameter
// gives a list of unknown length, which no key list matches.
type ParamFlags<P extends readonly unknown[]> = number extends P['length']
  ? boolean[]
  : P extends readonly []
    ? []
    : P extends readonly [unknown, ...infer T]
      ? [false, ...ParamFlags<T>]
      : P extends readonly [(infer _)?, ...infer T]
        ? [true, ...ParamFlags<T>]
        : boolean[];
type KeyFlags<K extends readonly string[]> = { -readonly [I in keyof K]: K[I] extends `${string}?` ? true : false };
type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;

// No argument when the keys fit the method's parameters; otherwise one that cannot be
// given, so the row fails to compile.
type FitCheck<F extends Method, K extends readonly string[]> =
  Same<ParamFlags<Parameters<F>>, KeyFlags<K>> extends true ? [] : [keysDoNotFitTheParameters: never];

export interface CommandSpec<F extends Method = Method> {
  readonly command: string;
  readonly keys: readonly string[];
  // Type only: the facade method's signature.
  readonly method?: F;
}

export const call = <const K extends readonly string[]>(command: string, keys: K) => ({
  as: <F extends Method>(..._check: FitCheck<F, K>): CommandSpec<F> => ({ command, keys }),
});

export const COMMANDS = {
  listSongs: call('songs:list', ['q?']).as<(q?: string | null) => Promise<Song[]>>(),
  getSong: call('songs:get', ['id']).as<(id: string) => Promise<SongDetail | null>>(),
  saveSong: call('songs:save', ['input']).as<(input: SongInput) => Promise<string>>(),
  deleteSong: call('songs:delete', ['id']).as<(id: string) => Promise<void>>(),
  searchLyrics: call('lyrics:search', ['query']).as<(query: string) => Promise<LyricsHit[]>>(),
  listThemes: call('themes:list', []).as<() => Promise<Theme[]>>(),
  saveTheme: call('themes:save', ['theme']).as<(theme: ThemeInput) => Promise<string>>(),
  deleteTheme: call('themes:delete', ['id']).as<(id: string) => Promise<void>>(),
  listThemeDefaults: call('themes:defaults', []).as<() => Promise<ThemeDefaults>>(),
  setDefaultTheme: call('themes:setDefault', ['type', 'themeId?']).as<(type: DefaultType, themeId?: string | null) => Promise<void>>(),
  listBibles: call('bibles:list', []).as<() => Promise<BibleTranslation[]>>(),
  listBibleBooks: call('bibles:books', ['translationId']).as<(translationId: string) => Promise<BibleBook[]>>(),
  getPassage: call('bibles:passage', ['translationId', 'bookId', 'chapter', 'verseStart?', 'verseEnd?']).as<
    (translationId: string, bookId: string, chapter: number, verseStart?: number | null, verseEnd?: number | null) => Promise<BibleVerse[]>
  >(),
  searchBible: call('bibles:search', ['translationId', 'q']).as<(translationId: string, q: string) => Promise<VerseSearchHit[]>>(),
  getPresentation: call('presentations:get', ['id']).as<(id: string) => Promise<Presentation | null>>(),
  saveSermon: call('presentations:saveSermon', ['input']).as<(input: SermonInput) => Promise<string>>(),
  saveAnnouncement: call('presentations:saveAnnouncement', ['input']).as<(input: AnnouncementInput) => Promise<string>>(),
  listSermons: call('presentations:listSermons', ['folderId?']).as<(folderId?: string | null) => Promise<PresentationSummary[]>>(),
  searchSermons: call('presentations:searchSermons', ['query']).as<(query: string) => Promise<PresentationSummary[]>>(),
  listAnnouncements: call('presentations:listAnnouncements', []).as<() => Promise<PresentationSummary[]>>(),
  deleteSermon: call('presentations:delete', ['id']).as<(id: string) => Promise<void>>(),
  moveSermonToFolder: call('presentations:moveToFolder', ['id', 'folderId?']).as<(id: string, folderId?: string | null) => Promise<void>>(),
  listSermonFolders: call('sermonFolders:list', []).as<() => Promise<SermonFolder[]>>(),
  createSermonFolder: call('sermonFolders:create', ['input']).as<(input: FolderInput) => Promise<string>>(),
  renameSermonFolder: call('sermonFolders:rename', ['id', 'name']).as<(id: string, name: string) => Promise<void>>(),
  deleteSermonFolder: call('sermonFolders:delete', ['id']).as<(id: string) => Promise<void>>(),
  listMedia: call('media:list', []).as<() => Promise<MediaAsset[]>>(),
  importMedia: call('media:import', []).as<() => Promise<MediaAsset[]>>(),
  deleteMedia: call('media:delete', ['id']).as<(id: string) => Promise<void>>(),
  setLogo: call('media:setLogo', ['id?']).as<(id?: string | null) => Promise<void>>(),
  reportVideoMetadata: call('media:reportVideoMetadata', ['input']).as<(input: VideoMetadataInput) => Promise<void>>(),
  getSchedule: call('schedule:get', []).as<() => Promise<ScheduleItemView[]>>(),
  listSchedules: call('schedule:list', []).as<() => Promise<Schedule[]>>(),
  createSchedule: call('schedule:create', ['name']).as<(name: string) => Promise<string>>(),
  switchSchedule: call('schedule:switch', ['scheduleId']).as<(scheduleId: string) => Promise<void>>(),
  renameSchedule: call('schedule:rename', ['scheduleId', 'name']).as<(scheduleId: string, name: string) => Promise<void>>(),
  deleteSchedule: call('schedule:delete', ['scheduleId']).as<(scheduleId: string) => Promise<void>>(),
  addSongToSchedule: call('schedule:addSong', ['songId']).as<(songId: string) => Promise<void>>(),
  addScriptureToSchedule: call('schedule:addScripture', ['payload']).as<(payload: ScripturePayload) => Promise<void>>(),
  addPresentationToSchedule: call('schedule:addPresentation', ['presentationId']).as<(presentationId: string) => Promise<void>>(),
  addMediaToSchedule: call('schedule:addMedia', ['mediaId', 'fill?']).as<(mediaId: string, fill?: string | null) => Promise<void>>(),
  setMediaMuted: call('schedule:setMediaMuted', ['itemId', 'muted']).as<(itemId: string, muted: boolean) => Promise<void>>(),
  setMediaFill: call('schedule:setMediaFill', ['itemId', 'fill']).as<(itemId: string, fill: string) => Promise<void>>(),
  removeScheduleItem: call('schedule:removeItem', ['itemId']).as<(itemId: string) => Promise<void>>(),
  moveScheduleItem: call('schedule:moveItem', ['itemId', 'newIndex']).as<(itemId: string, newIndex: number) => Promise<void>>(),
  selectPreview: call('controller:selectPreview', ['itemIndex']).as<(itemIndex: number) => Promise<void>>(),
  goLive: call('controller:goLive', ['itemIndex', 'slideIndex?']).as<(itemIndex: number, slideIndex?: number | null) => Promise<void>>(),
  nextSlide: call('controller:next', []).as<() => Promise<void>>(),
  prevSlide: call('controller:prev', []).as<() => Promise<void>>(),
  // null (or "live") goes back to the live slide.
  setOutputMode: call('controller:outputMode', ['mode']).as<(mode: OutputMode | 'live' | null) => Promise<void>>(),
  setBanner: call('controller:setBanner', ['presentationId?']).as<(presentationId?: string | null) => Promise<void>>(),
  startCountdown: call('countdown:start', ['config']).as<(config: CountdownInput) => Promise<void>>(),
  stopCountdown: call('countdown:stop', []).as<() => Promise<void>>(),
  resumeCountdown: call('countdown:resume', []).as<() => Promise<void>>(),
  getLastCountdownConfig: call('countdown:getLastConfig', []).as<() => Promise<CountdownConfig | null>>(),
  appInfo: call('app:info', []).as<() => Promise<AppInfo>>(),
  getRemoteInfo: call('remote:info', []).as<() => Promise<RemoteInfo>>(),
  listDisplays: call('displays:list', []).as<() => Promise<DisplayInfo[]>>(),
  getMainDisplay: call('settings:getDisplay', []).as<() => Promise<MonitorId | null>>(),
  setMainDisplay: call('settings:setDisplay', ['displayId?']).as<(displayId?: MonitorId | null) => Promise<void>>(),
  getStageDisplay: call('settings:getStageDisplay', []).as<() => Promise<MonitorId | null>>(),
  setStageDisplay: call('settings:setStageDisplay', ['displayId?']).as<(displayId?: MonitorId | null) => Promise<void>>(),
  toggleStageWindow: call('stage:toggle', []).as<() => Promise<boolean>>(),
  getStageWindowOpen: call('stage:isOpen', []).as<() => Promise<boolean>>(),
  setStageLayout: call('settings:setStageLayout', ['enabled']).as<(enabled: boolean) => Promise<void>>(),
  getSettings: call('settings:getAll', []).as<() => Promise<AppSettings>>(),
  setSetting: call('settings:set', ['key', 'value']).as<<K extends keyof AppSettings>(key: K, value: AppSettings[K]) => Promise<void>>(),
  setClockSettings: call('settings:setClock', ['enabled', 'position']).as<(enabled: boolean, position: string) => Promise<void>>(),
};

type Commands = typeof COMMANDS;
export type MethodName = keyof Commands;

// The facade's methods, each typed as its table row declares.
export type CommandMethods = { [M in MethodName]: Commands[M] extends CommandSpec<infer F> ? F : never };

// What a method's promise resolves to.
export type Answer<M extends MethodName> = Awaited<ReturnType<CommandMethods[M]>>;

// The argument object of one call: every key present, left-out optionals as null.
export function commandArgs(keys: readonly string[], values: readonly unknown[]): Record<string, unknown> {
  const args: Record<string, unknown> = {};
  keys.forEach((key, i) => {
    const optional = key.endsWith('?');
    const name = optional ? key.slice(0, -1) : key;
    args[name] = values[i] === undefined && optional ? null : values[i];
  });
  return args;
}
