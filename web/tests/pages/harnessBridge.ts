// A page joined to a cr-cmd harness, without vitest (the page tests and the benchmark
// tools share it): the program's bridge stood in for by the harness, the program's
// page events passed on, a live-channel viewer of the caller's own, and a tool's run.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import WebSocket from 'ws';
import type { LiveState } from '../../src/shared/types';
import { launchBrowser, serveFolder, type StaticServer } from './browser';
import { CrCmd } from './crCmd';

export type SentCommand = { cmd: string; args: Record<string, unknown> };

// Stands in for the program's bridge: each command's text goes to the harness as is,
// the reply envelope comes back as is. onCommand sees each command as the page sent it.
export async function forwardBridge(page: Page, cr: CrCmd, onCommand: (m: SentCommand) => void = () => {}) {
  await page.exposeBinding('__crForward', async (_source, text: string) => {
    onCommand(JSON.parse(text) as SentCommand);
    return cr.forward(text);
  });
  await page.addInitScript(() => {
    const w = window as unknown as Record<string, unknown>;
    const forward = w.__crForward as (text: string) => Promise<string>;
    w.webkit = { messageHandlers: { cr: { postMessage: (text: string) => forward(text) } } };
  });
}

// The program's page events (a stage window opened, …) reach the page that is open then.
export function forwardEvents(cr: CrCmd, currentPage: () => Page | undefined) {
  cr.onEvent((name, payloadJson) => {
    currentPage()
      ?.evaluate(([n, p]) => (window as unknown as { __crDispatchEvent?: (a: string, b: string) => void }).__crDispatchEvent?.(n, p), [name, payloadJson] as const)
      .catch(() => {});
  });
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
    const end = Date.now() + timeout;
    while (this.state === null || !test(this.state)) {
      if (Date.now() > end) throw new Error(`no live state passed the test within ${timeout} ms; the last: ${JSON.stringify(this.state)}`);
      await new Promise((ok) => setTimeout(ok, 20));
    }
    return this.state;
  }

  close() {
    this.ws?.close();
  }
}

export interface HarnessRun {
  cr: CrCmd;
  browser: Browser;
  site: StaticServer;
}

// A tool's run (the benchmarks): a harness on a fresh data folder, the browser and a
// server of the built pages in `dist`, all ended and the folder removed however the
// work ends; a failure is printed and the process exits with 1.
export function runOnHarness(dist: string, work: (h: HarnessRun) => Promise<void>) {
  const run = async () => {
    const data = mkdtempSync(join(tmpdir(), 'cr-bench-'));
    const [cr, browser, site] = await Promise.all([CrCmd.start(join(data, 'app')), launchBrowser(), serveFolder(dist)]);
    try {
      await work({ cr, browser, site });
    } finally {
      await browser.close();
      await site.close();
      await cr.stop();
      rmSync(data, { recursive: true, force: true });
    }
  };
  run().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}
