// The operator page on the real back end: the built page in chromium, its bridge
// forwarding every command to the cr-cmd harness (real store, seeds and commands),
// its live channel and media requests sent to the harness's own server. One harness,
// one browser and one page per file, handed to each test as a fresh page (sharedPage.ts).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, beforeEach, expect } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import WebSocket from 'ws';
import type { LiveState } from '../../src/shared/types';
import { CrCmd } from './crCmd';
import { launchBrowser, routeToHarness, serveFolder, WEB_DIST, type StaticServer } from './browser';
import { SharedPage } from './sharedPage';

export { routeToHarness };

const START_TIMEOUT = 120000;

export interface RealBackendOptions {
  viewport?: { width: number; height: number };
  // Paths the media import's file dialog answers (fixed for the file's harness).
  pick?: string[];
}

export interface RealBackend {
  cr: CrCmd;
  data: string;
  browser: Browser;
  site: StaticServer;
  page: Page;
  // Every command the page sent, in order, with its arguments (debug:log left out).
  calls: Array<{ cmd: string; args: Record<string, unknown> }>;
  // Opens the operator page and waits until its live channel has delivered a state.
  open(): Promise<void>;
  // A live-channel client of the test's own: the latest state the server pushed.
  live: LiveWatcher;
}

// Follows the harness's live channel as any viewer does.
export class LiveWatcher {
  state: LiveState | null = null;
  private ws: WebSocket | null = null;

  async connect(port: number) {
    this.ws = new WebSocket(`ws://127.0.0.1:${port}/ws`);
    this.ws.on('message', (m) => {
      const msg = JSON.parse(String(m)) as { t: string; state?: LiveState };
      if (msg.t === 'state' && msg.state) this.state = msg.state;
    });
    await new Promise<void>((ok, fail) => {
      this.ws!.once('open', () => ok());
      this.ws!.once('error', fail);
    });
    this.ws.send(JSON.stringify({ t: 'hello', role: 'viewer' }));
  }

  // Waits (a few seconds at most) for a state that passes the test, and returns it.
  async waitFor(test: (s: LiveState) => boolean, timeout = 10000): Promise<LiveState> {
    await expect.poll(() => this.state !== null && test(this.state), { timeout }).toBe(true);
    return this.state!;
  }

  close() {
    this.ws?.close();
  }
}

// Stands in for the program's bridge: each command's text goes to the harness as is,
// the reply envelope comes back as is.
async function forwardBridge(page: Page, t: RealBackend) {
  await page.exposeBinding('__crForward', async (_source, text: string) => {
    const m = JSON.parse(text) as { cmd: string; args: Record<string, unknown> };
    if (m.cmd !== 'debug:log') t.calls.push(m);
    return t.cr.forward(text);
  });
  await page.addInitScript(() => {
    const w = window as unknown as Record<string, unknown>;
    const forward = w.__crForward as (text: string) => Promise<string>;
    w.webkit = { messageHandlers: { cr: { postMessage: (text: string) => forward(text) } } };
  });
}

export function useRealBackend(options: RealBackendOptions = {}): RealBackend {
  const t = { calls: [] } as unknown as RealBackend;
  const shared = new SharedPage(() => t.browser, options.viewport ?? { width: 1440, height: 900 }, () => t.site.url);
  beforeAll(async () => {
    t.data = mkdtempSync(join(tmpdir(), 'cr-real-'));
    let pickFile: string | undefined;
    if (options.pick) {
      pickFile = join(t.data, 'pick.txt');
      writeFileSync(pickFile, options.pick.join('\n') + '\n');
    }
    [t.cr, t.browser, t.site] = await Promise.all([
      CrCmd.start(join(t.data, 'app'), 0, pickFile),
      launchBrowser(),
      serveFolder(WEB_DIST),
    ]);
    t.cr.onEvent((name, payloadJson) => {
      t.page
        ?.evaluate(([n, p]) => (window as unknown as { __crDispatchEvent?: (a: string, b: string) => void }).__crDispatchEvent?.(n, p), [name, payloadJson] as const)
        .catch(() => {});
    });
    t.open = async () => {
      await t.page.goto(`${t.site.url}/index.html`);
      await t.page.waitForSelector('.op-topbar');
      await expect.poll(() => t.page.locator('.op-connection').textContent()).toBe('Live server');
    };
  }, START_TIMEOUT);
  afterAll(async () => {
    await shared.close();
    await t.browser?.close();
    await t.site?.close();
    await t.cr?.stop();
    rmSync(t.data, { recursive: true, force: true });
  });
  beforeEach(async () => {
    t.page = await shared.next(async (page, fresh) => {
      if (fresh) {
        await forwardBridge(page, t);
        await routeToHarness(page, t.cr.port);
      }
    });
    // After the reset: the previous page sends nothing more.
    t.calls = [];
    t.live = new LiveWatcher();
    await t.live.connect(t.cr.port);
  });
  afterEach((ctx) => {
    t.live?.close();
    shared.finished(ctx.task.result?.state === 'fail');
  });
  return t;
}
