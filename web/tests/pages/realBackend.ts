// The operator page on the real back end: the built page in chromium, its bridge
// forwarding every command to the cr-cmd harness (real store, seeds and commands),
// its live channel and media requests sent to the harness's own server. One harness,
// one browser and one page per file, handed to each test as a fresh page (sharedPage.ts).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, afterEach, beforeAll, beforeEach, expect } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { CrCmd } from './crCmd';
import { launchBrowser, routeToHarness, serveFolder, WEB_DIST, type StaticServer } from './browser';
import { forwardBridge, forwardEvents, LiveWatcher } from './harnessBridge';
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
    forwardEvents(t.cr, () => t.page);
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
        await forwardBridge(page, t.cr, (m) => {
          if (m.cmd !== 'debug:log') t.calls.push(m);
        });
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
