// Opening the operator page on the fake facade and a scripted live channel, and
// reading what it sent: shared by the operator page's test files.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import type { LiveState } from '../../src/shared/types';
import { fakeDesktopBridge, liveState, useDesktopPages, type ScriptedChannel, type StaticServer } from './harness';

export const SONGS = [
  { id: 'song-1', title: 'Amazing Grace', author: 'John Newton' },
  { id: 'song-2', title: 'Be Thou My Vision', author: null },
];

export const SETTINGS = {
  uiTheme: 'dark', uiFontScale: 1, confirmBeforeDelete: true, defaultTranslationId: null, defaultLinesPerSlide: 4,
  hiddenTranslationIds: [], autoDownloadUpdates: true, clockEnabled: false, clockPosition: 'bottom-right',
  stageEnabled: false, stageAutoOpen: true, stageLayout: true, keepOutputOnClose: false,
};

export interface OpenOptions {
  settings?: Record<string, unknown>;
  // Command name → the JSON text of its value; errors: command name → error text.
  replies?: Record<string, string>;
  errors?: Record<string, string>;
  // The first state pushed (null: none; default: liveState()).
  state?: LiveState | null;
  storage?: Record<string, string>;
  // Install a fake clock; after opening it is paused an hour later.
  clock?: boolean;
}

export type Call = { cmd: string; args: Record<string, unknown> };

export function operatorPage(page: Page, site: StaticServer, channel: ScriptedChannel) {
  const itemCount = () => page.locator('.op-item-count').textContent();
  return {
    itemCount,
    async open(o: OpenOptions = {}) {
      await fakeDesktopBridge(page, { ...SETTINGS, ...o.settings }, { 'songs:list': JSON.stringify(SONGS), ...o.replies }, o.errors);
      if (o.storage) {
        await page.addInitScript((entries) => {
          for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
        }, o.storage);
      }
      const t0 = new Date('2026-03-01T09:00:00.000Z');
      if (o.clock) await page.clock.install({ time: t0 });
      await page.goto(`${site.url}/index.html`);
      await page.waitForSelector('.op-topbar');
      const state = o.state === undefined ? liveState() : o.state;
      if (state) {
        await expect.poll(() => channel.connections.length).toBeGreaterThan(0);
        channel.send(state);
        await expect.poll(() => itemCount()).toBe(`${state.schedule.length} items`);
      }
      // From here the page's timers move only when the test moves the clock.
      if (o.clock) await page.clock.pauseAt(new Date(t0.getTime() + 3_600_000));
    },
    // Commands sent so far, debug:log left out.
    commands: () =>
      page.evaluate(() => (window as unknown as { crTest: { calls: Call[] } }).crTest.calls.filter((c) => c.cmd !== 'debug:log')),
    clearCommands: () => page.evaluate(() => void ((window as unknown as { crTest: { calls: Call[] } }).crTest.calls.length = 0)),
    button: (name: string) => page.getByRole('button', { name, exact: true }),
    // Keeps the answers of the command waiting until release(): a request pending.
    hold: (cmd: string) =>
      page.evaluate((c) => {
        const w = window as unknown as { webkit: { messageHandlers: { cr: { postMessage: (t: string) => Promise<string> } } }; crGates?: Array<() => void> };
        const cr = w.webkit.messageHandlers.cr;
        const post = cr.postMessage;
        const gates = (w.crGates ??= []);
        cr.postMessage = (text) => {
          const answer = post(text);
          return JSON.parse(text).cmd === c ? new Promise<void>((ok) => gates.push(ok)).then(() => answer) : answer;
        };
      }, cmd),
    release: () => page.evaluate(() => (window as unknown as { crGates?: Array<() => void> }).crGates?.splice(0).forEach((ok) => ok())),
    toastTexts: () => page.locator('[data-cr-toast]').allTextContents(),
  };
}

// A fresh browser page for each test at the operator window's size; op() gives the
// operator page's helpers on the test's page.
export function useOperatorPage() {
  const t = useDesktopPages({ width: 1440, height: 900 });
  return { t, op: () => operatorPage(t.page, t.site, t.channel) };
}

// Holds the page's calls of one command until the test answers them.
export async function holdCalls(page: Page, cmd: string) {
  await page.evaluate((held) => {
    const w = window as unknown as { webkit: { messageHandlers: { cr: { postMessage: (t: string) => Promise<string> } } }; held: unknown[] };
    const target = w.webkit.messageHandlers.cr;
    const pass = target.postMessage;
    w.held = [];
    target.postMessage = (text: string) => {
      if (JSON.parse(text).cmd !== held) return pass(text);
      return new Promise((reply) => w.held.push({ args: JSON.parse(text).args, reply }));
    };
  }, cmd);
  return {
    args: () => page.evaluate(() => (window as unknown as { held: Array<{ args: unknown }> }).held.map((h) => h.args)),
    reply: (i: number, envelope: unknown) =>
      page.evaluate(([at, text]) => (window as unknown as { held: Array<{ reply: (t: string) => void }> }).held[at as number].reply(text as string), [
        i,
        JSON.stringify(envelope),
      ] as const),
  };
}
