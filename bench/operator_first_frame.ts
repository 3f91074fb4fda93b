// Saves the operator page's first frame with its data as one static HTML file (no
// script; style sheets and images inlined), for the start-up benchmark's second floor:
// the bare window showing what the operator window shows first. The built page runs
// in headless chromium on the real back end (the cr-cmd harness on a fresh, seeded
// data folder, as on the program's first start); the DOM is taken when the page
// reports its first paint with data.
//
//   cd web && node_modules/.bin/vite-node ../bench/operator_first_frame.ts [out.html]
//
// Needs a build (build/web-dist, build/cr-cmd; CR_WEB_DIST and CR_CMD name others).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { CrCmd } from '../web/tests/pages/crCmd';
import { launchBrowser, routeToHarness, serveFolder, WEB_DIST } from '../web/tests/pages/browser';

const out = resolve(process.argv[2] ?? join(__dirname, 'operator-first-frame.html'));

// Every <link rel=stylesheet> becomes a <style> with the file's text; scripts and
// module preloads go.
function staticHtml(html: string): string {
  return html
    .replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, '')
    .replace(/<link\b[^>]*rel="modulepreload"[^>]*>/g, '')
    .replace(/<link\b[^>]*rel="stylesheet"[^>]*href="([^"]+)"[^>]*>/g, (_m, href: string) => {
      const css = readFileSync(join(WEB_DIST, new URL(href, 'http://x').pathname), 'utf8');
      return `<style>${css}</style>`;
    });
}

async function main() {
  const data = mkdtempSync(join(tmpdir(), 'cr-first-frame-'));
  const [cr, browser, site] = await Promise.all([CrCmd.start(join(data, 'app')), launchBrowser(), serveFolder(WEB_DIST)]);
  try {
    const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
    let painted!: () => void;
    const firstFrame = new Promise<void>((ok) => (painted = ok));
    await page.exposeBinding('__crForward', async (_source, text: string) => {
      const m = JSON.parse(text) as { cmd: string; args?: { message?: string } };
      if (m.cmd === 'debug:log' && m.args?.message?.startsWith('page painted: operator')) painted();
      return cr.forward(text);
    });
    await page.addInitScript(() => {
      const w = window as unknown as Record<string, unknown>;
      const forward = w.__crForward as (text: string) => Promise<string>;
      w.webkit = { messageHandlers: { cr: { postMessage: (text: string) => forward(text) } } };
    });
    await routeToHarness(page, cr.port);
    await page.goto(`${site.url}/index.html`);
    await firstFrame;
    // Images as data addresses, so the file needs neither the pages' origin nor the server.
    const html = await page.evaluate(async () => {
      const dataUrl = async (src: string) => {
        const blob = await (await fetch(src)).blob();
        return new Promise<string>((ok) => {
          const r = new FileReader();
          r.onload = () => ok(String(r.result));
          r.readAsDataURL(blob);
        });
      };
      const doc = document.documentElement.cloneNode(true) as HTMLElement;
      const live = Array.from(document.images);
      const copies = Array.from(doc.querySelectorAll('img'));
      await Promise.all(copies.map(async (img, i) => img.setAttribute('src', await dataUrl(live[i].currentSrc || live[i].src))));
      return `<!doctype html>\n${doc.outerHTML}`;
    });
    writeFileSync(out, staticHtml(html));
    console.log(`wrote ${out}`);
  } finally {
    await browser.close();
    await site.close();
    await cr.stop();
    rmSync(data, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
