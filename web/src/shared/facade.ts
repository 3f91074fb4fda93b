// window.api: one method per command, each a logged call through the desktop bridge,
// or the fallback answers when the page runs in an ordinary browser.
import type { Bridge } from './bridge';
import { COMMANDS, commandArgs, type Answer, type CommandMethods, type MethodName } from './commands';
import type { AppSettings } from './records';
import type { CommandCall } from './invokeLogged';

export type Api = CommandMethods & {
  onStageWindowOpen(handler: (open: boolean) => void): () => void;
  onStageLayout(handler: (enabled: boolean) => void): () => void;
};

export function createFacade(invoke: CommandCall, bridge: Pick<Bridge, 'listen'>): Api {
  const api: Record<string, unknown> = {};
  for (const [method, { command, keys }] of Object.entries(COMMANDS)) {
    api[method] = (...values: unknown[]) => invoke(command, commandArgs(keys, values));
  }
  api.onStageWindowOpen = (handler: (open: boolean) => void) =>
    bridge.listen('stage:open', (p) => handler(p as boolean));
  api.onStageLayout = (handler: (enabled: boolean) => void) =>
    bridge.listen('stage:layout', (p) => handler(p as boolean));
  return Object.freeze(api) as Api;
}

const FALLBACK_SETTINGS: AppSettings = {
  uiTheme: 'system',
  uiFontScale: 1,
  confirmBeforeDelete: true,
  defaultTranslationId: null,
  defaultLinesPerSlide: 4,
  hiddenTranslationIds: [],
  autoDownloadUpdates: true,
  clockEnabled: false,
  clockPosition: 'bottom-right',
  stageEnabled: false,
  stageAutoOpen: true,
  stageLayout: true,
  keepOutputOnClose: false,
};

const SAMPLE_ADDRESS = '192.168.1.20';
const PLACEHOLDER_QR =
  '<svg xmlns="http://www.w3.org/2000/svg" width="231" height="231" viewBox="0 0 231 231">' +
  '<rect width="231" height="231" fill="#fff"/>' +
  '<rect x="21" y="21" width="189" height="189" fill="none" stroke="#000" stroke-width="14" stroke-dasharray="14 14"/>' +
  '</svg>';

const uuid = () => crypto.randomUUID();

// Methods left out answer an empty list (the lists) or nothing.
const FALLBACK_ANSWERS: { [M in MethodName]?: () => Answer<M> } = {
  getSong: () => null,
  getPresentation: () => null,
  getLastCountdownConfig: () => null,
  getMainDisplay: () => null,
  getStageDisplay: () => null,
  saveSong: uuid,
  saveTheme: uuid,
  saveSermon: uuid,
  saveAnnouncement: uuid,
  createSermonFolder: uuid,
  createSchedule: uuid,
  listThemeDefaults: () => ({ song: null, scripture: null, sermon: null }),
  appInfo: () => ({ platform: 'darwin', version: '0.1.0' }),
  getRemoteInfo: () => ({
    port: 4319,
    addresses: [SAMPLE_ADDRESS],
    urls: [`http://${SAMPLE_ADDRESS}:4319`],
    qrSvg: PLACEHOLDER_QR,
  }),
  toggleStageWindow: () => false,
  getStageWindowOpen: () => false,
  getSettings: () => structuredClone(FALLBACK_SETTINGS),
};

const LIST_METHODS = new Set<MethodName>(['getSchedule', 'getPassage', 'searchLyrics', 'importMedia', 'searchBible', 'searchSermons']);

export function createFallbackFacade(): Api {
  const api: Record<string, unknown> = {};
  for (const method of Object.keys(COMMANDS) as MethodName[]) {
    const answer = FALLBACK_ANSWERS[method];
    const isList = method.startsWith('list') || LIST_METHODS.has(method);
    api[method] = () => Promise.resolve(answer ? answer() : isList ? [] : undefined);
  }
  api.onStageWindowOpen = () => () => {};
  api.onStageLayout = () => () => {};
  return Object.freeze(api) as Api;
}
