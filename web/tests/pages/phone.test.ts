import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { WebSocketServer, type WebSocket } from 'ws';
import type { LiveState } from '../../src/shared/types';
import { launchBrowser, liveState, PHONE_DIST, screenshot, serveFolder, WEB_DIST, type StaticServer } from './harness';

// The phone page's own server: its files, a health route, media, a missing file and
// the live channel on one port, as the local server serves them on the network.
class PhoneServer {
  site!: StaticServer;
  wss!: WebSocketServer;
  clients: WebSocket[] = [];
  received: string[] = [];
  state: LiveState | null = liveState();

  async start(port = 0) {
    this.site = await serveFolder(PHONE_DIST, {
      fallback: true,
      port,
      routes: {
        '/api/health': (res) => res.writeHead(200, { 'content-type': 'application/json' }).end('{"ok":true}'),
        '/media/bg': (res) => res.writeHead(200, { 'content-type': 'image/svg+xml' }).end('<svg xmlns="http://www.w3.org/2000/svg"/>'),
        '/missing.css': (res) => res.writeHead(404, { 'content-type': 'text/css' }).end('/* gone */'),
      },
    });
    this.wss = new WebSocketServer({ server: this.site.server, path: '/ws' });
    this.wss.on('connection', (ws) => {
      this.clients.push(ws);
      ws.on('message', (m) => {
        this.received.push(String(m));
        if (this.state) ws.send(JSON.stringify({ t: 'state', state: this.state }));
      });
    });
    return this;
  }

  send(state: LiveState) {
    this.state = state;
    for (const ws of this.clients) ws.send(JSON.stringify({ t: 'state', state }));
  }

  async stop() {
    for (const ws of this.clients) ws.terminate();
    this.clients = [];
    await new Promise<void>((ok) => this.wss.close(() => ok()));
    await this.site.close();
  }
}

let browser: Browser;
let server: PhoneServer;
let context: BrowserContext;
let page: Page;

beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});
beforeEach(async () => {
  server = await new PhoneServer().start();
  context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, serviceWorkers: 'allow' });
  page = await context.newPage();
});
afterEach(async () => {
  await context.close();
  await server.stop().catch(() => {});
});

const dot = () => page.getAttribute('.dot', 'class');

async function openPhone(path = '/') {
  await page.goto(`${server.site.url}${path}`);
  await page.waitForSelector('.dot.dot-on');
  await page.waitForSelector('.card.now');
}

describe('phone page', () => {
  it('connects to its own host as a stage client and reads out the live state', async () => {
    await openPhone();
    expect(server.received[0]).toBe('{"t":"hello","role":"stage"}');
    expect(await page.textContent('.card.now')).toContain('Amazing grace, how sweet the sound');
    expect(await page.textContent('.card.next')).toBe("NEXT'Twas grace that taught my heart to fear · And grace my fears relieved");
    expect(await page.textContent('.sched-live')).toBe('1♪Amazing GraceLIVE');
    expect(await page.getAttribute('.dot', 'title')).toBe('Connected');
    const fit = await page.evaluate(() => {
      const el = document.querySelector('.slide-lines') as HTMLElement;
      const box = el.parentElement!;
      return el.scrollHeight <= box.clientHeight && el.scrollWidth <= box.clientWidth && parseFloat(el.style.fontSize) > 12;
    });
    expect(fit).toBe(true);
    await screenshot(page, 'phone-readout');
  });

  it.each([
    [699, 'stacked'],
    [700, 'side by side'],
  ])('at %d px wide lays the cards out %s', async (width, layout) => {
    await page.setViewportSize({ width, height: 900 });
    await openPhone();
    const boxes = await page.evaluate(() =>
      ['.card.now', '.card.notes', '.card.next', '.card.sched'].map((s) => {
        const r = document.querySelector(s)!.getBoundingClientRect();
        return { x: r.x, y: r.y, right: r.right, bottom: r.bottom };
      }),
    );
    const [now, notes, next, sched] = boxes;
    if (layout === 'stacked') {
      expect(notes.y).toBeGreaterThanOrEqual(now.bottom);
      expect(next.y).toBeGreaterThanOrEqual(notes.bottom);
      expect(sched.y).toBeGreaterThanOrEqual(next.bottom);
    } else {
      expect(next.x).toBeGreaterThanOrEqual(now.right);
      expect(next.y).toBeCloseTo(now.y, 0);
      expect(sched.x).toBeCloseTo(next.x, 0);
      expect(now.right - now.x).toBeGreaterThan(2.5 * (next.right - next.x));
    }
    if (width === 700) await screenshot(page, 'phone-700');
  });

  it('keeps the readout while the server is gone and reconnects when it is back', async () => {
    await openPhone();
    const port = server.site.port;
    await server.stop();
    await page.waitForSelector('.dot.dot-off');
    expect(await page.getAttribute('.dot', 'title')).toBe('Connecting…');
    expect(await page.textContent('.card.now')).toContain('Amazing grace');

    server = await new PhoneServer().start(port);
    server.state = liveState({ currentSlideIndex: 1, rev: 9 });
    await page.waitForSelector('.dot.dot-on');
    await page.waitForFunction(() => document.querySelector('.card.now')?.textContent?.includes("'Twas grace"));
    expect(server.received).toEqual(['{"t":"hello","role":"stage"}']);
    expect(await dot()).toBe('dot dot-on');
  });

  it('serves its shell from the service worker offline and never caches the api, media or live routes', async () => {
    await openPhone();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller);
    await page.reload();
    await page.waitForSelector('.dot.dot-on');
    const statuses = await page.evaluate(async () => {
      const out: number[] = [];
      for (const p of ['/api/health', '/media/bg', '/missing.css', './manifest.webmanifest', './icon-192.png']) out.push((await fetch(p)).status);
      return out;
    });
    expect(statuses).toEqual([200, 200, 404, 200, 200]);
    const cached = async () =>
      page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open('cr-stage-shell-v1');
        return { names, urls: (await cache.keys()).map((r) => new URL(r.url).pathname).sort() };
      });
    await expect.poll(async () => (await cached()).urls, { timeout: 15000 }).toContain('/icon-192.png');
    const { names, urls } = await cached();
    expect(names).toEqual(['cr-stage-shell-v1']);
    expect(urls).toContain('/');
    expect(urls).toContain('/manifest.webmanifest');
    expect(urls.some((u) => u.startsWith('/assets/') && u.endsWith('.js'))).toBe(true);
    for (const u of urls) expect(u).not.toMatch(/^\/(api|media|ws)|missing/);

    await server.stop();
    await page.reload();
    await page.waitForSelector('.full-title');
    expect(await page.textContent('.full-msg')).toBe('Connecting…Waiting for the live display');
    expect(await dot()).toBe('dot dot-off');
    const offline = await page.evaluate(async () => {
      const health = await fetch('/api/health').then(() => 'answered', () => 'failed');
      const deep = await fetch('/some/deep/link').then((r) => r.headers.get('content-type'), () => 'failed');
      return { health, deep };
    });
    expect(offline.health).toBe('failed');
    expect(offline.deep).toContain('text/html');
  });

  it('works from a folder through its relative links, as in the embedded page set', async () => {
    const site = await serveFolder(WEB_DIST);
    try {
      await page.goto(`${site.url}/phone/`);
      await page.waitForSelector('.full-title');
      expect(await page.textContent('.full-msg')).toBe('Connecting…Waiting for the live display');
      const links = await page.evaluate(() => ({
        manifest: (document.querySelector('link[rel="manifest"]') as HTMLLinkElement).href,
        css: [...document.styleSheets].map((s) => s.href),
        bg: getComputedStyle(document.body).backgroundColor,
      }));
      expect(links.manifest).toBe(`${site.url}/phone/manifest.webmanifest`);
      expect(links.css[0]).toMatch(new RegExp(`^${site.url}/phone/assets/index-.*\\.css$`));
      expect(links.bg).toBe('rgb(11, 14, 20)');
    } finally {
      await site.close();
    }
  });
});
