import { afterAll, beforeAll, beforeEach, afterEach, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser, liveState, routeMedia, ScriptedChannel, serveFolder, WEB_DIST, type StaticServer } from './harness';

let browser: Browser;
let site: StaticServer;
let context: BrowserContext;
let page: Page;
let channel: ScriptedChannel;

beforeAll(async () => {
  browser = await launchBrowser();
  site = await serveFolder(WEB_DIST);
});
afterAll(async () => {
  await browser?.close();
  await site?.close();
});
beforeEach(async () => {
  context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  page = await context.newPage();
  channel = await ScriptedChannel.attach(page);
  await routeMedia(page);
});
afterEach(async () => {
  await context.close();
});

async function openOutput(state = liveState()) {
  await page.goto(`${site.url}/output.html`);
  await expect.poll(() => channel.received.length).toBeGreaterThan(0);
  channel.send(state);
  await page.waitForSelector('[data-cr-layer="in"] [data-cr-fit]');
}

describe('output page', () => {
  it('says hello as output_main and shows the live slide fitted to its box', async () => {
    await openOutput();
    expect(channel.received[0]).toBe('{"t":"hello","role":"output_main"}');
    const fit = await page.evaluate(() => {
      const el = document.querySelector('[data-cr-layer="in"] [data-cr-fit]') as HTMLElement;
      const box = el.parentElement!;
      return {
        text: el.textContent,
        size: parseFloat(el.style.fontSize),
        fits: el.scrollHeight <= box.clientHeight && el.scrollWidth <= box.clientWidth,
        cap: box.clientHeight * 0.09,
      };
    });
    expect(fit.text).toContain('Amazing grace, how sweet the sound');
    expect(fit.fits).toBe(true);
    expect(fit.size).toBeGreaterThan(16);
    expect(fit.size).toBeLessThanOrEqual(fit.cap + 0.01);
  });
});
