import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { LiveState } from '../../src/shared/types';
import { fakeDesktopBridge, liveState, screenshot, ScriptedChannel, useDesktopPages, type StaticServer } from './harness';

const t = useDesktopPages();
let site: StaticServer;
let page: Page;
let channel: ScriptedChannel;
beforeEach(() => {
  ({ site, page, channel } = t);
});

async function openStage(settings: Record<string, unknown> = { stageLayout: true }) {
  await fakeDesktopBridge(page, settings);
  await page.goto(`${site.url}/stage.html`);
  await expect.poll(() => channel.received.length, { timeout: 15000 }).toBeGreaterThan(0);
}

async function show(state: LiveState) {
  channel.send(state);
  await page.waitForFunction(() => !document.body.textContent?.includes('Waiting to connect'));
}

const cardText = (name: string) =>
  page.evaluate((n) => document.querySelector(`[data-stage-card="${n}"]`)?.textContent ?? null, name);

const countdown = {
  config: { label: 'Starts in', finishedMessage: null, durationSeconds: 300, bgMediaId: null, bgMediaType: null, bgFill: 'cover', bgColor: '#000', textColor: '#fff', showProgressRing: false },
  targetAt: '2099-01-01T00:00:00.000Z',
};

describe('stage page', () => {
  it('waits for the live channel, then reads out the live slide, next slide, notes and schedule', async () => {
    await openStage();
    expect(channel.received[0]).toBe('{"t":"hello","role":"stage"}');
    expect(await page.textContent('body')).toContain('Waiting to connect…Starting the WS hub on port 4319');
    await show(liveState());
    expect(await cardText('now')).toBe('ON SCREENVerse 1Amazing grace, how sweet the sound\nThat saved a wretch like me\nI once was lost, but now am found\nWas blind, but now I see1 / 3');
    expect(await cardText('next')).toBe("NEXT'Twas grace that taught my heart to fear · And grace my fears relieved");
    expect(await cardText('notes')).toBe('NOTES (never projected)Keys come in softly');
    expect(await cardText('schedule')).toBe('SCHEDULE1♪Amazing GraceLIVE2📖John 3:16-173🗣Grace that finds us');
    const fit = await page.evaluate(() => {
      const el = document.querySelector('[data-stage-lines]') as HTMLElement;
      const box = el.parentElement!;
      return { fits: el.scrollHeight <= box.clientHeight && el.scrollWidth <= box.clientWidth, size: parseFloat(el.style.fontSize) };
    });
    expect(fit.fits).toBe(true);
    expect(fit.size).toBeGreaterThan(16);
    await screenshot(page, 'stage-readout');
  });

  it.each([
    ['logo', liveState({ outputMode: 'logo' }), 'ON SCREENLOGOChurch logo on screen', null, null],
    ['black', liveState({ outputMode: 'blank' }), 'ON SCREENBLACKThe projector is black', null, null],
    ['clear', liveState({ outputMode: 'clear' }), 'ON SCREENCLEARNothing is being projected', null, null],
    ['countdown', liveState({ outputMode: 'countdown', countdown }), 'ON SCREENCOUNTDOWNCountdown is on the projector', null, null],
    ['the last slide', liveState({ currentSlideIndex: 2 }), 'ON SCREENInstrumental 3 / 3', 'NEXT📖 John 3:16-17', null],
    ['the end of the schedule', liveState({ activeItemIndex: 2, currentSlideIndex: 2 }), 'ON SCREENInstrumental 3 / 3', 'NEXTEnd of the schedule', null],
    ['nothing live', liveState({ activeItemIndex: -1 }), 'ON SCREENNothing live', null, null],
  ])('reads out %s', async (_name, state, now, next, notes) => {
    await openStage();
    await show(state);
    expect(await cardText('now')).toBe(now);
    expect(await cardText('next')).toBe(next);
    expect(await cardText('notes')).toBe(notes);
    const live = await page.evaluate(() => [...document.querySelectorAll('[data-stage-row="live"]')].map((e) => e.textContent));
    expect(live).toEqual(state.activeItemIndex >= 0 && state.activeItemIndex < 3 ? [expect.stringMatching(/LIVE$/)] : []);
  });

  it('shows the countdown chip and an operator message over the whole readout', async () => {
    await openStage();
    await show(liveState({ countdown }));
    expect(await page.getAttribute('[data-stage-countdown]', 'data-stage-countdown')).toBe('running');
    expect(await page.textContent('[data-stage-countdown]')).toMatch(/^⏱ \d{2,}:\d{2}$/);
    expect(await page.textContent('[data-stage-clock]')).toMatch(/^\d{1,2}:\d{2}/);
    channel.send(liveState({ stageMessage: 'Wrap up in 2 minutes', rev: 2 }));
    await page.waitForSelector('[data-stage-full]');
    expect(await page.textContent('[data-stage-full]')).toBe('Wrap up in 2 minutesMessage from the operator');
    expect(await page.$('[data-stage-card]')).toBeNull();
    await screenshot(page, 'stage-message');
  });

  it('mirrors the output when the stage layout is off and follows the layout event', async () => {
    await openStage({ stageLayout: false });
    await show(liveState());
    await page.waitForSelector('.output-root .cr-output-canvas');
    expect(await page.$('[data-stage-card]')).toBeNull();
    const canvas = (await page.locator('.cr-output-canvas').boundingBox())!;
    expect(canvas.width / canvas.height).toBeCloseTo(16 / 9, 2);

    await page.evaluate(() => (window as unknown as { __crDispatchEvent: (e: string, p: string) => void }).__crDispatchEvent('stage:layout', 'true'));
    await page.waitForSelector('[data-stage-card="now"]');
    expect(await page.$('.cr-output-canvas')).toBeNull();
    await page.evaluate(() => (window as unknown as { __crDispatchEvent: (e: string, p: string) => void }).__crDispatchEvent('stage:layout', 'false'));
    await page.waitForSelector('.cr-output-canvas');
    const calls = await page.evaluate(() => (window as unknown as { crTest: { calls: Array<{ cmd: string }> } }).crTest.calls.map((c) => c.cmd));
    expect(calls).toContain('settings:getAll');
  });

  it('lets a layout event that comes before the settings answer win over that answer', async () => {
    await page.addInitScript(() => {
      const w = window as unknown as Record<string, unknown>;
      let release: () => void = () => {};
      const answered = new Promise<void>((ok) => (release = ok));
      w.crRelease = () => release();
      w.webkit = {
        messageHandlers: {
          cr: {
            postMessage: async (text: string) => {
              if (JSON.parse(text).cmd !== 'settings:getAll') return '{"ok":true,"value":null}';
              await answered;
              return '{"ok":true,"value":{"stageLayout":true}}';
            },
          },
        },
      };
    });
    await page.goto(`${site.url}/stage.html`);
    await expect.poll(() => channel.received.length, { timeout: 15000 }).toBeGreaterThan(0);
    await show(liveState());
    await page.evaluate(() => (window as unknown as { __crDispatchEvent: (e: string, p: string) => void }).__crDispatchEvent('stage:layout', 'false'));
    await page.waitForSelector('.cr-output-canvas');
    // The page's own settings call was first in line; one more call after it has
    // answered, and a frame after that, the late answer has been handled.
    await page.evaluate(async () => {
      const w = window as unknown as { crRelease: () => void; api: { getSettings: () => Promise<unknown> } };
      w.crRelease();
      await w.api.getSettings();
      await new Promise((ok) => requestAnimationFrame(ok));
    });
    expect(await page.$('.cr-output-canvas')).not.toBeNull();
    expect(await page.$('[data-stage-card]')).toBeNull();
  });

  it('keeps the readout layout when the settings cannot be read', async () => {
    await page.addInitScript(() => {
      (window as unknown as Record<string, unknown>).webkit = {
        messageHandlers: { cr: { postMessage: async () => JSON.stringify({ ok: false, error: 'Engine not ready' }) } },
      };
    });
    await page.goto(`${site.url}/stage.html`);
    await expect.poll(() => channel.received.length, { timeout: 15000 }).toBeGreaterThan(0);
    await show(liveState());
    await page.waitForSelector('[data-stage-card="now"]');
  });
});
