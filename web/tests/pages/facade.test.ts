import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { fakeDesktopBridge, useDesktopPages, type StaticServer } from './harness';

const t = useDesktopPages();
let site: StaticServer;
let page: Page;
beforeEach(() => {
  ({ site, page } = t);
});

type TestWindow = { api: Record<string, (...a: unknown[]) => Promise<unknown>>; crTest: { texts: string[] } };

describe('command facade on a page', () => {
  it('falls back to local answers in an ordinary browser', async () => {
    await page.goto(`${site.url}/index.html`);
    await page.waitForFunction(() => 'api' in window);
    const view = await page.evaluate(async () => {
      const api = (window as unknown as TestWindow).api;
      return { members: Object.keys(api).length, settings: await api.getSettings(), songs: await api.listSongs() };
    });
    expect(view.members).toBe(70);
    expect(view.settings).toMatchObject({ stageLayout: true });
    expect(view.songs).toEqual([]);
  });

  it('keeps a facade that the page already has', async () => {
    await page.addInitScript(() => ((window as unknown as { api: unknown }).api = { mine: true }));
    await page.goto(`${site.url}/index.html`);
    await page.waitForLoadState('load');
    expect(await page.evaluate(() => (window as unknown as { api: unknown }).api)).toEqual({ mine: true });
  });

  it('carries monitor identifiers beyond 2^53 exactly, in replies and back in arguments, and logs each call', async () => {
    await fakeDesktopBridge(page, {}, {
      'displays:list': '[{"id":6019882447195252039,"label":"HDMI-1","bounds":{"x":1920,"y":0,"width":1920,"height":1080},"isPrimary":false}]',
      'settings:getDisplay': '6019882447195252039',
    });
    await page.goto(`${site.url}/index.html`);
    await page.waitForSelector('.op-topbar');
    const same = await page.evaluate(async () => {
      const api = (window as unknown as TestWindow).api;
      const [display] = (await api.listDisplays()) as Array<{ id: unknown }>;
      const chosen = await api.getMainDisplay();
      await api.setMainDisplay(display.id);
      return String(display.id) === String(chosen);
    });
    expect(same).toBe(true);
    const texts = await page.evaluate(() => (window as unknown as TestWindow).crTest.texts);
    expect(texts).toContain('{"cmd":"settings:setDisplay","args":{"displayId":6019882447195252039}}');
    const logs = texts.filter((x) => x.includes('"debug:log"')).map((x) => JSON.parse(x).args.message as string);
    expect(logs).toContain('ipc start displays:list');
    expect(logs.some((l) => /^ipc ok settings:setDisplay \d+ms$/.test(l))).toBe(true);
  });

  it('rejects with the program\'s plain error text', async () => {
    await page.addInitScript(() => {
      (window as unknown as Record<string, unknown>).webkit = {
        messageHandlers: { cr: { postMessage: async () => JSON.stringify({ ok: false, error: 'Built-in themes cannot be deleted' }) } },
      };
    });
    await page.goto(`${site.url}/index.html`);
    await page.waitForSelector('.op-topbar');
    const err = await page.evaluate(() => (window as unknown as TestWindow).api.deleteTheme('t').catch((e: unknown) => e));
    expect(err).toBe('Built-in themes cannot be deleted');
  });

  it.each([
    [null, 'dark', 'rgb(11, 14, 20)'],
    ['light', 'dark', 'rgb(247, 248, 250)'],
    [null, 'light', 'rgb(247, 248, 250)'],
    ['dark', 'light', 'rgb(11, 14, 20)'],
  ] as const)('paints the page background for data-theme %s under a %s system', async (attr, scheme, color) => {
    await page.emulateMedia({ colorScheme: scheme });
    await page.goto(`${site.url}/index.html`);
    await page.waitForSelector('.op-topbar');
    if (attr) await page.evaluate((a) => document.documentElement.setAttribute('data-theme', a), attr);
    expect(await page.evaluate(() => getComputedStyle(document.body).backgroundColor)).toBe(color);
  });
});
