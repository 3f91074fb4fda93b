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
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { routeToHarness, WEB_DIST } from '../web/tests/pages/browser';
import { forwardBridge, runOnHarness } from '../web/tests/pages/harnessBridge';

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

runOnHarness(WEB_DIST, async ({ cr, browser, site }) => {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  let painted!: () => void;
  const firstFrame = new Promise<void>((ok) => (painted = ok));
  await forwardBridge(page, cr, (m) => {
    if (m.cmd === 'debug:log' && String(m.args?.message ?? '').startsWith('page painted: operator')) painted();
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
});
