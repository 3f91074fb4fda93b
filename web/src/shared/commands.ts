// The facade's methods: method name, command name and argument keys in parameter
// order. A key ending in "?" is optional and sent as null when left out.
export const COMMANDS = [
  ['listSongs', 'songs:list', ['q?']],
  ['getSong', 'songs:get', ['id']],
  ['saveSong', 'songs:save', ['input']],
  ['deleteSong', 'songs:delete', ['id']],
  ['searchLyrics', 'lyrics:search', ['query']],
  ['listThemes', 'themes:list', []],
  ['saveTheme', 'themes:save', ['theme']],
  ['deleteTheme', 'themes:delete', ['id']],
  ['listThemeDefaults', 'themes:defaults', []],
  ['setDefaultTheme', 'themes:setDefault', ['type', 'themeId?']],
  ['listBibles', 'bibles:list', []],
  ['listBibleBooks', 'bibles:books', ['translationId']],
  ['getPassage', 'bibles:passage', ['translationId', 'bookId', 'chapter', 'verseStart?', 'verseEnd?']],
  ['searchBible', 'bibles:search', ['translationId', 'q']],
  ['getPresentation', 'presentations:get', ['id']],
  ['saveSermon', 'presentations:saveSermon', ['input']],
  ['saveAnnouncement', 'presentations:saveAnnouncement', ['input']],
  ['listSermons', 'presentations:listSermons', ['folderId?']],
  ['searchSermons', 'presentations:searchSermons', ['query']],
  ['listAnnouncements', 'presentations:listAnnouncements', []],
  ['deleteSermon', 'presentations:delete', ['id']],
  ['moveSermonToFolder', 'presentations:moveToFolder', ['id', 'folderId?']],
  ['listSermonFolders', 'sermonFolders:list', []],
  ['createSermonFolder', 'sermonFolders:create', ['input']],
  ['renameSermonFolder', 'sermonFolders:rename', ['id', 'name']],
  ['deleteSermonFolder', 'sermonFolders:delete', ['id']],
  ['listMedia', 'media:list', []],
  ['importMedia', 'media:import', []],
  ['deleteMedia', 'media:delete', ['id']],
  ['setLogo', 'media:setLogo', ['id?']],
  ['reportVideoMetadata', 'media:reportVideoMetadata', ['input']],
  ['getSchedule', 'schedule:get', []],
  ['listSchedules', 'schedule:list', []],
  ['createSchedule', 'schedule:create', ['name']],
  ['switchSchedule', 'schedule:switch', ['scheduleId']],
  ['renameSchedule', 'schedule:rename', ['scheduleId', 'name']],
  ['deleteSchedule', 'schedule:delete', ['scheduleId']],
  ['addSongToSchedule', 'schedule:addSong', ['songId']],
  ['addScriptureToSchedule', 'schedule:addScripture', ['payload']],
  ['addPresentationToSchedule', 'schedule:addPresentation', ['presentationId']],
  ['addMediaToSchedule', 'schedule:addMedia', ['mediaId', 'fill?']],
  ['setMediaMuted', 'schedule:setMediaMuted', ['itemId', 'muted']],
  ['setMediaFill', 'schedule:setMediaFill', ['itemId', 'fill']],
  ['removeScheduleItem', 'schedule:removeItem', ['itemId']],
  ['moveScheduleItem', 'schedule:moveItem', ['itemId', 'newIndex']],
  ['selectPreview', 'controller:selectPreview', ['itemIndex']],
  ['goLive', 'controller:goLive', ['itemIndex', 'slideIndex?']],
  ['nextSlide', 'controller:next', []],
  ['prevSlide', 'controller:prev', []],
  ['setOutputMode', 'controller:outputMode', ['mode']],
  ['setBanner', 'controller:setBanner', ['presentationId?']],
  ['startCountdown', 'countdown:start', ['config']],
  ['stopCountdown', 'countdown:stop', []],
  ['resumeCountdown', 'countdown:resume', []],
  ['getLastCountdownConfig', 'countdown:getLastConfig', []],
  ['appInfo', 'app:info', []],
  ['getRemoteInfo', 'remote:info', []],
  ['listDisplays', 'displays:list', []],
  ['getMainDisplay', 'settings:getDisplay', []],
  ['setMainDisplay', 'settings:setDisplay', ['displayId?']],
  ['getStageDisplay', 'settings:getStageDisplay', []],
  ['setStageDisplay', 'settings:setStageDisplay', ['displayId?']],
  ['toggleStageWindow', 'stage:toggle', []],
  ['getStageWindowOpen', 'stage:isOpen', []],
  ['setStageLayout', 'settings:setStageLayout', ['enabled']],
  ['getSettings', 'settings:getAll', []],
  ['setSetting', 'settings:set', ['key', 'value']],
  ['setClockSettings', 'settings:setClock', ['enabled', 'position']],
] as const;

export type MethodName = (typeof COMMANDS)[number][0];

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
