import { describe, expect, expectTypeOf, it } from 'vitest';
import { call, COMMANDS } from './commands';
import { createFacade, createFallbackFacade, type Api } from './facade';
import type { BibleVerse, SongDetail } from './records';

function recordingFacade() {
  const calls: Array<[string, Record<string, unknown>]> = [];
  const listeners: Array<[string, (p: unknown) => void]> = [];
  const api = createFacade(
    async (command, args) => {
      calls.push([command, args]);
      return { answeredBy: command };
    },
    {
      listen: (event, handler) => {
        listeners.push([event, handler]);
        return () => listeners.splice(listeners.findIndex(([, h]) => h === handler), 1);
      },
    },
  );
  return { api, calls, listeners };
}

// method, call arguments, command, argument object sent
const CASES: Array<[keyof Api, unknown[], string, Record<string, unknown>]> = [
  ['listSongs', [], 'songs:list', { q: null }],
  ['listSongs', ['grace'], 'songs:list', { q: 'grace' }],
  ['getSong', ['s1'], 'songs:get', { id: 's1' }],
  ['saveSong', [{ title: 'T' }], 'songs:save', { input: { title: 'T' } }],
  ['deleteSong', ['s1'], 'songs:delete', { id: 's1' }],
  ['searchLyrics', ['amazing'], 'lyrics:search', { query: 'amazing' }],
  ['listThemes', [], 'themes:list', {}],
  ['saveTheme', [{ name: 'N' }], 'themes:save', { theme: { name: 'N' } }],
  ['deleteTheme', ['t1'], 'themes:delete', { id: 't1' }],
  ['listThemeDefaults', [], 'themes:defaults', {}],
  ['setDefaultTheme', ['song'], 'themes:setDefault', { type: 'song', themeId: null }],
  ['setDefaultTheme', ['song', 't1'], 'themes:setDefault', { type: 'song', themeId: 't1' }],
  ['listBibles', [], 'bibles:list', {}],
  ['listBibleBooks', ['WEB'], 'bibles:books', { translationId: 'WEB' }],
  ['getPassage', ['WEB', 'JHN', 3], 'bibles:passage', { translationId: 'WEB', bookId: 'JHN', chapter: 3, verseStart: null, verseEnd: null }],
  ['getPassage', ['WEB', 'JHN', 3, 16, 17], 'bibles:passage', { translationId: 'WEB', bookId: 'JHN', chapter: 3, verseStart: 16, verseEnd: 17 }],
  ['searchBible', ['WEB', 'love'], 'bibles:search', { translationId: 'WEB', q: 'love' }],
  ['getPresentation', ['p1'], 'presentations:get', { id: 'p1' }],
  ['saveSermon', [{}], 'presentations:saveSermon', { input: {} }],
  ['saveAnnouncement', [{}], 'presentations:saveAnnouncement', { input: {} }],
  ['listSermons', [], 'presentations:listSermons', { folderId: null }],
  ['searchSermons', ['hope'], 'presentations:searchSermons', { query: 'hope' }],
  ['listAnnouncements', [], 'presentations:listAnnouncements', {}],
  ['deleteSermon', ['p1'], 'presentations:delete', { id: 'p1' }],
  ['moveSermonToFolder', ['p1'], 'presentations:moveToFolder', { id: 'p1', folderId: null }],
  ['moveSermonToFolder', ['p1', 'f1'], 'presentations:moveToFolder', { id: 'p1', folderId: 'f1' }],
  ['listSermonFolders', [], 'sermonFolders:list', {}],
  ['createSermonFolder', [{ name: 'A' }], 'sermonFolders:create', { input: { name: 'A' } }],
  ['renameSermonFolder', ['f1', 'B'], 'sermonFolders:rename', { id: 'f1', name: 'B' }],
  ['deleteSermonFolder', ['f1'], 'sermonFolders:delete', { id: 'f1' }],
  ['listMedia', [], 'media:list', {}],
  ['importMedia', [], 'media:import', {}],
  ['deleteMedia', ['m1'], 'media:delete', { id: 'm1' }],
  ['setLogo', [], 'media:setLogo', { id: null }],
  ['reportVideoMetadata', [{ id: 'm1' }], 'media:reportVideoMetadata', { input: { id: 'm1' } }],
  ['getSchedule', [], 'schedule:get', {}],
  ['listSchedules', [], 'schedule:list', {}],
  ['createSchedule', ['Sunday'], 'schedule:create', { name: 'Sunday' }],
  ['switchSchedule', ['c1'], 'schedule:switch', { scheduleId: 'c1' }],
  ['renameSchedule', ['c1', 'X'], 'schedule:rename', { scheduleId: 'c1', name: 'X' }],
  ['deleteSchedule', ['c1'], 'schedule:delete', { scheduleId: 'c1' }],
  ['addSongToSchedule', ['s1'], 'schedule:addSong', { songId: 's1' }],
  ['addScriptureToSchedule', [{ bookId: 'JHN' }], 'schedule:addScripture', { payload: { bookId: 'JHN' } }],
  ['addPresentationToSchedule', ['p1'], 'schedule:addPresentation', { presentationId: 'p1' }],
  ['addMediaToSchedule', ['m1'], 'schedule:addMedia', { mediaId: 'm1', fill: null }],
  ['setMediaMuted', ['i1', true], 'schedule:setMediaMuted', { itemId: 'i1', muted: true }],
  ['setMediaFill', ['i1', 'contain'], 'schedule:setMediaFill', { itemId: 'i1', fill: 'contain' }],
  ['removeScheduleItem', ['i1'], 'schedule:removeItem', { itemId: 'i1' }],
  ['moveScheduleItem', ['i1', 0], 'schedule:moveItem', { itemId: 'i1', newIndex: 0 }],
  ['selectPreview', [2], 'controller:selectPreview', { itemIndex: 2 }],
  ['goLive', [2], 'controller:goLive', { itemIndex: 2, slideIndex: null }],
  ['goLive', [2, 0], 'controller:goLive', { itemIndex: 2, slideIndex: 0 }],
  ['nextSlide', [], 'controller:next', {}],
  ['prevSlide', [], 'controller:prev', {}],
  ['setOutputMode', [null], 'controller:outputMode', { mode: null }],
  ['setOutputMode', ['blank'], 'controller:outputMode', { mode: 'blank' }],
  ['setBanner', [], 'controller:setBanner', { presentationId: null }],
  ['startCountdown', [{ durationSeconds: 300 }], 'countdown:start', { config: { durationSeconds: 300 } }],
  ['stopCountdown', [], 'countdown:stop', {}],
  ['resumeCountdown', [], 'countdown:resume', {}],
  ['getLastCountdownConfig', [], 'countdown:getLastConfig', {}],
  ['appInfo', [], 'app:info', {}],
  ['getRemoteInfo', [], 'remote:info', {}],
  ['listDisplays', [], 'displays:list', {}],
  ['getMainDisplay', [], 'settings:getDisplay', {}],
  ['setMainDisplay', [], 'settings:setDisplay', { displayId: null }],
  ['setMainDisplay', [6019882447195252039n], 'settings:setDisplay', { displayId: 6019882447195252039n }],
  ['getStageDisplay', [], 'settings:getStageDisplay', {}],
  ['setStageDisplay', [], 'settings:setStageDisplay', { displayId: null }],
  ['toggleStageWindow', [], 'stage:toggle', {}],
  ['getStageWindowOpen', [], 'stage:isOpen', {}],
  ['setStageLayout', [false], 'settings:setStageLayout', { enabled: false }],
  ['getSettings', [], 'settings:getAll', {}],
  ['setSetting', ['uiTheme', 'dark'], 'settings:set', { key: 'uiTheme', value: 'dark' }],
  ['setSetting', ['defaultTranslationId', null], 'settings:set', { key: 'defaultTranslationId', value: null }],
  ['setClockSettings', [true, 'top-left'], 'settings:setClock', { enabled: true, position: 'top-left' }],
];

describe('command facade', () => {
  it('has 70 members in table order: 68 commands and the two event subscriptions', () => {
    const { api } = recordingFacade();
    const methods = [...new Set(CASES.map(([m]) => m))];
    expect(methods).toHaveLength(68);
    expect(Object.keys(COMMANDS)).toEqual(methods);
    expect(Object.keys(api)).toEqual([...methods, 'onStageWindowOpen', 'onStageLayout']);
  });

  it.each(CASES)('%s(%o) calls %s', async (method, values, command, args) => {
    const { api, calls } = recordingFacade();
    const fn = api[method] as (...a: unknown[]) => Promise<unknown>;
    await expect(fn(...values)).resolves.toEqual({ answeredBy: command });
    expect(calls).toEqual([[command, args]]);
    expect(Object.keys(calls[0][1])).toEqual(Object.keys(args));
  });

  it('passes event payloads to subscribers until they unsubscribe', () => {
    const { api, listeners } = recordingFacade();
    const seen: unknown[] = [];
    const stop = api.onStageLayout((v) => seen.push(['layout', v]));
    api.onStageWindowOpen((v) => seen.push(['open', v]));
    expect(listeners.map(([e]) => e)).toEqual(['stage:layout', 'stage:open']);
    listeners[0][1](false);
    listeners[1][1](true);
    stop();
    expect(listeners.map(([e]) => e)).toEqual(['stage:open']);
    expect(seen).toEqual([['layout', false], ['open', true]]);
  });
});

describe('fallback facade', () => {
  const api = createFallbackFacade();
  it.each([
    ['listSongs', []],
    ['getSchedule', []],
    ['getPassage', []],
    ['searchLyrics', []],
    ['importMedia', []],
    ['listDisplays', []],
    ['getSong', null],
    ['getPresentation', null],
    ['getLastCountdownConfig', null],
    ['getMainDisplay', null],
    ['getStageDisplay', null],
    ['listThemeDefaults', { song: null, scripture: null, sermon: null }],
    ['appInfo', { platform: 'darwin', version: '0.1.0' }],
    ['toggleStageWindow', false],
    ['getStageWindowOpen', false],
    ['deleteSong', undefined],
    ['goLive', undefined],
  ] as Array<[keyof Api, unknown]>)('%s answers %j', async (method, expected) => {
    await expect((api[method] as () => Promise<unknown>)()).resolves.toEqual(expected);
  });

  it('answers fresh identifiers from the save and create methods', async () => {
    const ids = await Promise.all(
      (['saveSong', 'saveTheme', 'saveSermon', 'saveAnnouncement', 'createSermonFolder', 'createSchedule'] as const).map((m) =>
        (api[m] as () => Promise<string>)(),
      ),
    );
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(new Set(ids).size).toBe(ids.length);
  });

  it('answers settings with the stage layout on and a placeholder phone connection', async () => {
    const settings = await api.getSettings();
    expect(settings).toMatchObject({ stageLayout: true, clockEnabled: false, clockPosition: 'bottom-right', defaultLinesPerSlide: 4 });
    const remote = await api.getRemoteInfo();
    expect(remote.port).toBe(4319);
    expect(remote.urls).toHaveLength(1);
    expect(remote.urls[0]).toBe(`http://${remote.addresses[0]}:4319`);
    expect(remote.qrSvg).toMatch(/<svg[^>]*width="231"[^>]*height="231"/);
    let called = false;
    api.onStageLayout(() => (called = true))();
    expect(called).toBe(false);
  });
});

// Checked by the type checker, not at run time: the table gives every method its
// argument and answer types, and a row whose keys do not fit its parameters fails.
describe('facade types', () => {
  it('types each method from its table row', () => {
    expectTypeOf<Api['getSong']>().parameters.toEqualTypeOf<[id: string]>();
    expectTypeOf<Api['getSong']>().returns.resolves.toEqualTypeOf<SongDetail | null>();
    expectTypeOf<Api['listSongs']>().parameters.toEqualTypeOf<[q?: string | null]>();
    expectTypeOf<Api['getPassage']>().returns.resolves.toEqualTypeOf<BibleVerse[]>();
    expectTypeOf<Api['deleteSong']>().returns.resolves.toEqualTypeOf<void>();
  });

  it('refuses a wrong read of an answer, a wrong argument and a wrong row', () => {
    const api = createFallbackFacade();
    const reads = async () => {
      const song = await api.getSong('s1');
      // @ts-expect-error: the answer may be null
      void song.title;
      // @ts-expect-error: a song has no `name`
      void song?.name;
      const media = await api.listMedia();
      // @ts-expect-error: the answer is a list
      void media.fileName;
      // @ts-expect-error: an identifier is text
      await api.getSong(1);
      // @ts-expect-error: the identifier is required
      await api.getSong();
      // @ts-expect-error: no such setting
      await api.setSetting('uiThem', 'dark');
      // @ts-expect-error: the setting takes a boolean
      await api.setSetting('confirmBeforeDelete', 'yes');
    };
    void reads;
    // @ts-expect-error: the key is optional, the parameter is not
    call('songs:get', ['id?']).as<(id: string) => Promise<null>>();
    // @ts-expect-error: two keys, one parameter
    call('songs:rename', ['id', 'name']).as<(id: string) => Promise<void>>();
    // @ts-expect-error: a rest parameter fits no key list
    call('songs:list', ['q?']).as<(...q: string[]) => Promise<void>>();
    call('songs:list', ['q?']).as<(q?: string | null) => Promise<void>>();
  });
});
