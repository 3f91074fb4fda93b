// Draws the phone page's icons (an open blue book with a white cross and an orange
// music note rising from its right page) and writes them as transparent PNGs.
// Run: node tools/make-phone-icons.mjs   (uses Debian's chromium)
import { chromium } from 'playwright-core';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const out = join(dirname(fileURLToPath(import.meta.url)), '..', 'phone', 'public');

const svg = `
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="100%" height="100%">
  <defs>
    <linearGradient id="page" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3b82f6"/><stop offset="1" stop-color="#1d4ed8"/>
    </linearGradient>
    <linearGradient id="note" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fbbf24"/><stop offset="1" stop-color="#f97316"/>
    </linearGradient>
  </defs>
  <!-- book: two pages meeting at the spine, with a darker cover edge below -->
  <path d="M256 190 C 205 160 140 150 70 162 L 70 410 C 140 398 205 408 256 438 Z" fill="#1e3a8a"/>
  <path d="M256 190 C 307 160 372 150 442 162 L 442 410 C 372 398 307 408 256 438 Z" fill="#1e3a8a"/>
  <path d="M250 182 C 200 152 140 142 84 150 L 84 392 C 140 384 200 394 250 422 Z" fill="url(#page)"/>
  <path d="M262 182 C 312 152 372 142 428 150 L 428 392 C 372 384 312 394 262 422 Z" fill="url(#page)"/>
  <!-- cross on the left page -->
  <rect x="152" y="200" width="28" height="156" rx="5" fill="#ffffff"/>
  <rect x="118" y="238" width="96" height="26" rx="5" fill="#ffffff"/>
  <!-- music note rising from the right page -->
  <g fill="url(#note)">
    <ellipse cx="330" cy="318" rx="40" ry="30" transform="rotate(-22 330 318)"/>
    <rect x="354" y="64" width="22" height="258" rx="6"/>
    <path d="M365 64 C 400 80 452 96 452 160 C 452 190 440 206 430 214 C 436 176 420 150 376 140 Z"/>
  </g>
</svg>`;

const browser = await chromium.launch({
  executablePath: process.env.CR_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<html><body style="margin:0;background:transparent">${svg}</body></html>`);
  await page.screenshot({ path: join(out, `icon-${size}.png`), omitBackground: true });
  await page.close();
}
await browser.close();
