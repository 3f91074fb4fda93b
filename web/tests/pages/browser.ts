// The vitest-free part of the page-test helpers, also used by the benchmark tools:
// Debian's chromium through playwright-core, a static server for the built pages,
// and a page's live channel and media requests carried to a cr-cmd harness.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { chromium, type Browser, type Page } from 'playwright-core';
import WebSocket from 'ws';

const DESKTOP_ORIGIN = 'http://127.0.0.1:4319';

export const WEB_DIST = resolve(process.env.CR_WEB_DIST ?? join(__dirname, '../../dist'));
export const PHONE_DIST = resolve(process.env.CR_PHONE_DIST ?? join(WEB_DIST, 'phone'));

// Debian's headless shell is the same Blink without the full browser's window UI,
// which costs a renderer and most of a core for every context and idle page.
const HEADLESS_SHELL = '/usr/bin/chromium-headless-shell';

export async function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CR_CHROMIUM ?? (existsSync(HEADLESS_SHELL) ? HEADLESS_SHELL : '/usr/bin/chromium'),
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

export interface StaticServer {
  url: string;
  port: number;
  server: Server;
  close(): Promise<void>;
}

// Serves a folder on a loopback port; unknown paths answer index.html when fallback is on.
export type Route = (res: import('node:http').ServerResponse) => void;

export async function serveFolder(
  dir: string,
  opts: { fallback?: boolean; port?: number; routes?: Record<string, Route> } = {},
): Promise<StaticServer> {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    const route = opts.routes?.[path];
    if (route) {
      route(res);
      return;
    }
    let file = normalize(join(dir, path));
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) {
      if (!opts.fallback) {
        res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        return;
      }
      file = join(dir, 'index.html');
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-store' });
    createReadStream(file).pipe(res);
  });
  await new Promise<void>((ok) => server.listen(opts.port ?? 0, '127.0.0.1', ok));
  const port = (server.address() as { port: number }).port;
  return {
    url: `http://127.0.0.1:${port}`,
    port,
    server,
    close: () =>
      new Promise<void>((ok) => {
        server.closeAllConnections();
        server.close(() => ok());
      }),
  };
}

// The page's live channel and media addresses name the program's fixed origin; they
// are carried to the harness's port.
export async function routeToHarness(page: Page, port: number) {
  await page.routeWebSocket(/^ws:\/\/127\.0\.0\.1:4319\/ws/, (route) => {
    const server = new WebSocket(route.url().replace('127.0.0.1:4319', `127.0.0.1:${port}`));
    const early: string[] = [];
    server.on('open', () => early.splice(0).forEach((m) => server.send(m)));
    server.on('message', (m) => route.send(String(m)));
    server.on('close', () => route.close());
    server.on('error', () => route.close());
    route.onMessage((m) => {
      if (server.readyState === WebSocket.OPEN) server.send(String(m));
      else early.push(String(m));
    });
    route.onClose(() => server.close());
  });
  await page.route(`${DESKTOP_ORIGIN}/**`, async (route) => {
    const url = route.request().url().replace(DESKTOP_ORIGIN, `http://127.0.0.1:${port}`);
    // A page reloaded or closed mid-request has no use for the answer.
    try {
      await route.fulfill({ response: await route.fetch({ url }) });
    } catch {
      await route.abort().catch(() => {});
    }
  });
}
