import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser, screenshot } from './harness';
import { CrCmd } from './crCmd';

// The phone page from the real local server of the program's own start-up, driven
// by commands through the harness as the operator's page sends them.
const START_TIMEOUT = 120000;

let data: string;
let cr: CrCmd;
let browser: Browser;
let context: BrowserContext;
let page: Page;
let songId: string;

beforeAll(async () => {
  data = mkdtempSync(join(tmpdir(), 'cr-phone-server-'));
  [cr, browser] = await Promise.all([CrCmd.start(data), launchBrowser()]);
  context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  page = await context.newPage();
}, START_TIMEOUT);

afterAll(async () => {
  await browser?.close();
  await cr?.stop();
  rmSync(data, { recursive: true, force: true });
});

const nowText = () => page.textContent('.card.now');
const hasText = (selector: string, text: string) =>
  page.waitForFunction(([s, t]) => document.querySelector(s)?.textContent?.includes(t) ?? false, [selector, text] as const);

describe('phone page on the real server', () => {
  it('follows the schedule, the live slide and the output mode as commands change them', async () => {
    await page.goto(`http://127.0.0.1:${cr.port}/`);
    await page.waitForSelector('.dot.dot-on');
    await page.waitForSelector('.sched-empty');
    expect(await nowText()).toBe('ON SCREENCLEARNothing is being projected');

    songId = await cr.command<string>('songs:save', {
      input: {
        title: 'Amazing Grace',
        sections: [
          { label: 'Verse 1', kind: 'verse', text: 'Amazing grace, how sweet the sound\nThat saved a wretch like me' },
          { label: 'Verse 2', kind: 'verse', text: "'Twas grace that taught my heart to fear\nAnd grace my fears relieved" },
        ],
      },
    });
    await cr.command('schedule:addSong', { songId });
    await hasText('.sched-list', 'Amazing Grace');

    await cr.command('controller:goLive', { itemIndex: 0, slideIndex: 1 });
    await hasText('.card.now', 'Amazing grace, how sweet the sound');
    expect(await page.textContent('.sched-live')).toBe('1♪Amazing GraceLIVE');
    expect(await page.textContent('.card.next')).toContain("'Twas grace that taught my heart to fear");
    await screenshot(page, 'phone-server-live');

    await cr.command('controller:next', {});
    await hasText('.card.now', "'Twas grace that taught my heart to fear");
    expect(await page.textContent('.card.next')).toBe('NEXTEnd of the schedule');

    await cr.command('controller:outputMode', { mode: 'blank' });
    await hasText('.card.now', 'BLACK');
    expect(await nowText()).not.toContain("'Twas grace");
    await cr.command('controller:outputMode', { mode: 'live' });
    await hasText('.card.now', "'Twas grace that taught my heart to fear");
  });

  it('shows the state of a restarted program on the same data folder and port', async () => {
    expect(songId).toBeTruthy();
    const port = cr.port;
    await cr.kill();
    await page.waitForSelector('.dot.dot-off');
    expect(await nowText()).toContain("'Twas grace");

    cr = await CrCmd.start(data, port);
    expect(cr.port).toBe(port);
    await page.waitForSelector('.dot.dot-on');
    // The stored schedule comes back; nothing is projected in a new process.
    await hasText('.card.now', 'CLEAR');
    expect(await page.textContent('.sched-list')).toContain('Amazing Grace');

    await cr.command('controller:goLive', { itemIndex: 0, slideIndex: 2 });
    await hasText('.card.now', "'Twas grace that taught my heart to fear");
    expect(await page.getAttribute('.dot', 'title')).toBe('Connected');
  }, START_TIMEOUT);
});
