// Page-test helpers: the browser and the static server (browser.ts), a scripted live
// channel in place of the local server, and a fake of the program's bridge.
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import type { Browser, Page, WebSocketRoute } from 'playwright-core';
import type { LiveState, RenderTheme, Slide } from '../../src/shared/types';
import { COMMANDS } from '../../src/shared/commands';
import { createFallbackFacade } from '../../src/shared/facade';
import { launchBrowser, serveFolder, WEB_DIST, type StaticServer } from './browser';
import { SharedPage } from './sharedPage';

export const LIVE_URL = 'ws://127.0.0.1:4319/ws';
export { launchBrowser, PHONE_DIST, serveFolder, WEB_DIST, type Route, type StaticServer } from './browser';

// A live channel for one page: records what the page sends and sends scripted states.
export class ScriptedChannel {
  connections: WebSocketRoute[] = [];
  received: string[] = [];
  private state: LiveState | null = null;
  accepting = true;

  static async attach(page: Page, url = LIVE_URL): Promise<ScriptedChannel> {
    const ch = new ScriptedChannel();
    await page.routeWebSocket(url, (ws) => {
      if (!ch.accepting) {
        ws.close({ code: 1011 });
        return;
      }
      ch.connections.push(ws);
      ws.onMessage((m) => {
        ch.received.push(String(m));
        if (ch.state && String(m).includes('"hello"')) ws.send(JSON.stringify({ t: 'state', state: ch.state }));
      });
    });
    return ch;
  }

  send(state: LiveState) {
    this.state = state;
    for (const ws of this.connections) ws.send(JSON.stringify({ t: 'state', state }));
  }

  sendRaw(text: string) {
    for (const ws of this.connections) ws.send(text);
  }

  dropAll() {
    for (const ws of this.connections) ws.close();
    this.connections = [];
  }

  // Forgets the previous page's connections and state, for a page reused by the next test.
  reset() {
    this.connections = [];
    this.received = [];
    this.state = null;
    this.accepting = true;
  }
}

// Serves generated backgrounds and logos in place of the local server's media route.
export async function routeMedia(page: Page) {
  await page.route('http://127.0.0.1:4319/media/**', (route) => {
    const name = new URL(route.request().url()).pathname.split('/').pop() ?? '';
    const body = MEDIA[name] ?? MEDIA['bg-dawn'];
    return route.fulfill({ status: 200, contentType: 'image/svg+xml', body });
  });
}

const MEDIA: Record<string, string> = {
  'bg-dawn':
    '<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">' +
    '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1b2a4a"/>' +
    '<stop offset="0.55" stop-color="#5a4a78"/><stop offset="1" stop-color="#d98a5f"/></linearGradient>' +
    '<radialGradient id="s" cx="0.5" cy="0.95" r="0.5"><stop offset="0" stop-color="#ffd9a0" stop-opacity="0.9"/>' +
    '<stop offset="1" stop-color="#ffd9a0" stop-opacity="0"/></radialGradient></defs>' +
    '<rect width="1920" height="1080" fill="url(#g)"/><rect width="1920" height="1080" fill="url(#s)"/>' +
    '<path d="M0 900 C 400 820 700 960 1100 880 S 1700 860 1920 900 L1920 1080 L0 1080 Z" fill="#2a2238" opacity="0.85"/></svg>',
  'logo':
    '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">' +
    '<circle cx="200" cy="200" r="180" fill="#1f3b73"/><rect x="185" y="80" width="30" height="240" fill="#fff"/>' +
    '<rect x="120" y="140" width="160" height="30" fill="#fff"/></svg>',
};

export const THEME: RenderTheme = {
  id: 'th-worship', name: 'Worship Dawn', fontFamily: 'Inter, system-ui, sans-serif', fontSizePercent: 100,
  fontWeight: '700', textColor: '#FFFFFF', textShadow: '0 2px 12px rgba(0,0,0,0.9)', bgColor: '#1b2a4a',
  bgMediaUrl: 'http://127.0.0.1:4319/media/bg-dawn', bgThumbnailUrl: 'http://127.0.0.1:4319/media/thumbnails/bg-dawn',
  bgMediaType: 'image', bgFill: 'cover', hAlign: 'center', vAlign: 'center', paddingPercent: 8,
  refPosition: 'bottom-right', refFontSizePercent: 100, transitionType: 'fade', transitionMs: 400,
};

export const SLIDES: Slide[] = [
  { id: 'sl-1', lines: ['Amazing grace, how sweet the sound', 'That saved a wretch like me', 'I once was lost, but now am found', 'Was blind, but now I see'], label: 'Verse 1', bottomLeftText: 'Public domain', theme: THEME, notes: 'Keys come in softly' },
  { id: 'sl-2', lines: ["'Twas grace that taught my heart to fear", 'And grace my fears relieved'], label: 'Verse 2', theme: THEME },
  { id: 'sl-3', lines: [], label: 'Instrumental', theme: THEME },
];

export function liveState(extra: Partial<LiveState> = {}): LiveState {
  return {
    rev: 1,
    scheduleId: 'sch-1',
    schedule: [
      { id: 'it-1', position: 0, type: 'song', title: 'Amazing Grace', slideCount: 3, presentationId: 'p1' },
      { id: 'it-2', position: 1, type: 'scripture', title: 'John 3:16-17', slideCount: 2 },
      { id: 'it-3', position: 2, type: 'sermon', title: 'Grace that finds us', slideCount: 5 },
    ],
    activeItemIndex: 0,
    currentSlideIndex: 0,
    outputMode: 'slide',
    activeSlides: SLIDES,
    previewSlides: [],
    previewItemIndex: -1,
    logoUrl: null,
    stageMessage: null,
    banner: null,
    clock: { enabled: false, position: 'bottom-right' },
    countdown: null,
    ...extra,
  };
}

// Screenshots for a person to look at; they are never compared. Each costs most of a
// second on a busy small machine, so the runs that nobody looks at (ctest) turn them
// off with CR_SHOTS=off; a suite run by hand takes them.
export async function screenshot(page: Page, name: string): Promise<string> {
  const dir = process.env.CR_SHOTS_DIR ?? join(tmpdir(), 'cr-page-shots');
  const path = join(dir, `${name}.png`);
  if (process.env.CR_SHOTS === 'off') return path;
  mkdirSync(dir, { recursive: true });
  await page.screenshot({ path });
  return path;
}

// Stands in for the desktop program's bridge: records each call's JSON text and
// answers settings, any command given in replies with that value text, and any
// command given in errors with that error text.
//
// A command with no reply answers as the back end would with nothing stored: the
// lists an empty list (those the browser fallback answers with one), the phone
// connection no address, everything else null.
const fallback = createFallbackFacade() as unknown as Record<string, () => Promise<unknown>>;
const EMPTY_ANSWERS: Promise<Record<string, string>> = Promise.all(
  Object.entries(COMMANDS).map(async ([method, { command }]) => [command, await fallback[method]()] as const),
).then((answers) => ({
  ...Object.fromEntries(answers.filter(([, a]) => Array.isArray(a)).map(([command]) => [command, '[]'])),
  'remote:info': JSON.stringify({ port: 4319, addresses: [], urls: [], qrSvg: null }),
}));

export async function fakeDesktopBridge(
  page: Page,
  settings: Record<string, unknown>,
  replies: Record<string, string> = {},
  errors: Record<string, string> = {},
) {
  await page.addInitScript(
    ([initial, values, failures]) => {
      const w = window as unknown as Record<string, unknown>;
      const test = { calls: [] as Array<{ cmd: string; args: unknown }>, texts: [] as string[], settings: initial };
      w.crTest = test;
      w.webkit = {
        messageHandlers: {
          cr: {
            postMessage: async (text: string) => {
              const m = JSON.parse(text);
              test.calls.push(m);
              test.texts.push(text);
              if (m.cmd in failures) return JSON.stringify({ ok: false, error: failures[m.cmd] });
              if (m.cmd === 'settings:getAll') return JSON.stringify({ ok: true, value: test.settings });
              if (m.cmd in values) return `{"ok":true,"value":${values[m.cmd]}}`;
              return JSON.stringify({ ok: true, value: null });
            },
          },
        },
      };
    },
    [settings, { ...(await EMPTY_ANSWERS), ...replies }, errors] as const,
  );
}

export interface DesktopPageTest {
  browser: Browser;
  site: StaticServer;
  page: Page;
  channel: ScriptedChannel;
}

// One browser, one server of the built pages and one page per file, handed to each
// test as a fresh page (sharedPage.ts) with a scripted live channel and generated media.
export function useDesktopPages(viewport = { width: 1280, height: 720 }): DesktopPageTest {
  const t = {} as DesktopPageTest;
  const shared = new SharedPage(() => t.browser, viewport, () => t.site.url);
  beforeAll(async () => {
    [t.browser, t.site] = await Promise.all([launchBrowser(), serveFolder(WEB_DIST)]);
  });
  afterAll(async () => {
    await shared.close();
    await t.browser?.close();
    await t.site?.close();
  });
  beforeEach(async () => {
    t.page = await shared.next(async (page, fresh) => {
      if (!fresh) return t.channel.reset();
      t.channel = await ScriptedChannel.attach(page);
      await routeMedia(page);
    });
  });
  afterEach((ctx) => shared.finished(ctx.task.result?.state === 'fail'));
  return t;
}
