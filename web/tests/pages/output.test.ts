import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { bisect } from '../../src/shared/render/fit';
import type { LiveState } from '../../src/shared/types';
import { fakeDesktopBridge, liveState, screenshot, ScriptedChannel, useDesktopPages, SLIDES, THEME, type StaticServer } from './harness';

const t = useDesktopPages();
let site: StaticServer;
let page: Page;
let channel: ScriptedChannel;
beforeEach(() => {
  ({ site, page, channel } = t);
});

// With pause, the page's timers run on a fake clock that stands still once the first
// state shows, so a transition's two layers stay until the test moves the clock on.
async function openOutput(state: LiveState | null = liveState(), opts: { pause?: boolean } = {}) {
  const t0 = new Date('2026-03-01T09:00:00.000Z');
  if (opts.pause) await page.clock.install({ time: t0 });
  await page.goto(`${site.url}/output.html`);
  await expect.poll(() => channel.received.length, { timeout: 15000 }).toBeGreaterThan(0);
  if (state) {
    channel.send(state);
    await page.waitForFunction((k) => document.querySelector('.cr-output-canvas')?.getAttribute('data-content-key') === k, contentKeyOf(state));
  }
  if (opts.pause) {
    await page.waitForFunction(() => document.querySelectorAll('[data-cr-layer="out"]').length === 0);
    await page.clock.pauseAt(new Date(t0.getTime() + 3_600_000));
  }
}

function contentKeyOf(s: LiveState): string {
  if (s.outputMode === 'logo') return `logo:${s.logoUrl ?? 'none'}`;
  if (s.outputMode === 'blank') return 'blank';
  if (s.outputMode === 'countdown') return `countdown:${s.countdown?.targetAt ?? 'none'}`;
  return `${s.outputMode}:${s.activeSlides[s.currentSlideIndex]?.id ?? 'none'}`;
}

const contentLayers = () =>
  page.evaluate(() => [...document.querySelectorAll('.cr-content-layers > [data-cr-layer]')].map((e) => `${e.getAttribute('data-cr-layer')}:${e.className}`));

const canvasBox = () => page.locator('.cr-output-canvas').boundingBox();

describe('output page', () => {
  it('says hello as output_main and shows the live slide fitted to its box', async () => {
    await openOutput();
    expect(channel.received[0]).toBe('{"t":"hello","role":"output_main"}');
    await page.waitForSelector('[data-cr-layer="in"] [data-cr-fit]');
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
    await screenshot(page, 'output-slide');
  });

  it('is black without banner and clock until the first state arrives', async () => {
    await openOutput(null);
    const view = await page.evaluate(() => ({
      key: document.querySelector('.cr-output-canvas')?.getAttribute('data-content-key'),
      black: !!document.querySelector('[data-cr-black]'),
      banner: !!document.querySelector('[data-cr-banner]'),
      clock: !!document.querySelector('[data-cr-clock]'),
      body: getComputedStyle(document.body).backgroundColor,
    }));
    expect(view).toEqual({ key: 'none', black: true, banner: false, clock: false, body: 'rgb(0, 0, 0)' });
  });

  it('runs the theme transition on a slide change with both layers, then one, keeping the background element', async () => {
    const slow = { ...THEME, transitionMs: 1500 };
    const slides = SLIDES.map((s) => ({ ...s, theme: slow }));
    await openOutput(liveState({ activeSlides: slides }), { pause: true });
    await page.waitForSelector('[data-cr-background] img');
    await page.evaluate(() => ((document.querySelector('[data-cr-background] img') as unknown as { crMark: number }).crMark = 7));

    channel.send(liveState({ activeSlides: slides, currentSlideIndex: 1, rev: 2 }));
    await page.waitForFunction(() => document.querySelector('.cr-content-layers > [data-cr-layer="in"]')?.textContent?.includes("'Twas grace"));
    expect(await contentLayers()).toEqual(['out:cr-t-fade-out', 'in:cr-t-fade-in']);
    expect(await page.locator('.cr-content-layers > [data-cr-layer="out"]').textContent()).toContain('Amazing grace');
    expect(await page.locator('.cr-content-layers > [data-cr-layer="in"]').textContent()).toContain("'Twas grace");
    await page.clock.runFor(1499);
    expect(await contentLayers()).toEqual(['out:cr-t-fade-out', 'in:cr-t-fade-in']);
    await page.clock.runFor(1);
    await page.waitForFunction(() => document.querySelectorAll('.cr-content-layers > [data-cr-layer]').length === 1);
    expect(await contentLayers()).toEqual(['in:cr-t-fade-in']);

    const bg = await page.evaluate(() => ({
      same: (document.querySelector('[data-cr-background] img') as unknown as { crMark?: number }).crMark === 7,
      layers: document.querySelectorAll('.cr-bg-layers > [data-cr-layer]').length,
    }));
    expect(bg).toEqual({ same: true, layers: 1 });
  });

  it.each([
    ['slide', 'cr-t-slide-out', 'cr-t-slide-in'],
    ['zoom', 'cr-t-zoom-out', 'cr-t-zoom-in'],
    ['wipe', 'cr-t-fade-out', 'cr-t-fade-in'],
  ])('uses the %s animations', async (type, out, inn) => {
    const theme = { ...THEME, transitionType: type, transitionMs: 1500 };
    const slides = SLIDES.map((s) => ({ ...s, theme }));
    await openOutput(liveState({ activeSlides: slides }), { pause: true });
    channel.send(liveState({ activeSlides: slides, currentSlideIndex: 1, rev: 2 }));
    await page.waitForFunction(() => document.querySelector('.cr-content-layers > [data-cr-layer="in"]')?.textContent?.includes("'Twas grace"));
    expect(await contentLayers()).toEqual([`out:${out}`, `in:${inn}`]);
    const fill = await page.evaluate(() => getComputedStyle(document.querySelector('.cr-content-layers > [data-cr-layer="out"]')!).animationFillMode);
    expect(fill).toBe('forwards');
  });

  it('switches at once with the transition none', async () => {
    const theme = { ...THEME, transitionType: 'none' };
    const slides = SLIDES.map((s) => ({ ...s, theme }));
    await openOutput(liveState({ activeSlides: slides }));
    channel.send(liveState({ activeSlides: slides, currentSlideIndex: 1, rev: 2 }));
    await page.waitForFunction(() => document.querySelector('.cr-content-layers')?.textContent?.includes("'Twas grace"));
    expect(await contentLayers()).toEqual(['in:']);
  });

  it('shows the product name in logo mode without a logo, and the logo within 60 % of the canvas with one', async () => {
    await openOutput(liveState({ outputMode: 'logo' }));
    await page.waitForFunction(() => document.querySelectorAll('.cr-content-layers > [data-cr-layer]').length === 1);
    expect(await page.locator('[data-cr-logo]').textContent()).toBe('Cantoradiant');

    channel.send(liveState({ outputMode: 'logo', logoUrl: 'http://127.0.0.1:4319/media/logo', rev: 2 }));
    const img = page.locator('[data-cr-layer="in"] [data-cr-logo] img[alt="logo"]');
    await img.waitFor();
    await page.waitForFunction(() => (document.querySelector('[data-cr-layer="in"] img[alt="logo"]') as HTMLImageElement)?.complete);
    const [box, canvas] = [await img.boundingBox(), await canvasBox()];
    expect(box!.width).toBeLessThanOrEqual(canvas!.width * 0.6 + 0.5);
    expect(box!.height).toBeLessThanOrEqual(canvas!.height * 0.6 + 0.5);
    expect(box!.height).toBeGreaterThan(canvas!.height * 0.5);
  });

  it('covers the background in blank mode and keeps it in clear mode, without text', async () => {
    await openOutput(liveState({ outputMode: 'clear' }));
    let view = await page.evaluate(() => ({
      img: !!document.querySelector('.cr-bg-layers [data-cr-background] img'),
      text: document.querySelector('.cr-content-layers [data-cr-layer="in"]')?.textContent,
      clear: !!document.querySelector('[data-cr-layer="in"] [data-cr-clear]'),
    }));
    expect(view).toEqual({ img: true, text: '', clear: true });
    await screenshot(page, 'output-clear');

    channel.send(liveState({ outputMode: 'blank', rev: 2 }));
    await page.waitForFunction(() => document.querySelectorAll('.cr-content-layers > [data-cr-layer]').length === 1 && document.querySelector('[data-cr-layer="in"] [data-cr-black]'));
    view = await page.evaluate(() => {
      const black = document.querySelector('[data-cr-layer="in"] [data-cr-black]') as HTMLElement;
      const canvas = document.querySelector('.cr-output-canvas')!.getBoundingClientRect();
      const r = black.getBoundingClientRect();
      return { img: r.width === canvas.width && r.height === canvas.height, text: getComputedStyle(black).backgroundColor, clear: false };
    });
    expect(view).toEqual({ img: true, text: 'rgb(0, 0, 0)', clear: false });
  });

  it('shows the countdown with label and ring, then the finished message and pulse', async () => {
    const config = {
      label: 'Service begins in', finishedMessage: 'Welcome!', durationSeconds: 600, bgMediaId: 'bg-dawn',
      bgMediaType: 'image', bgFill: 'cover', bgColor: '#0b1a33', textColor: '#ffffff', showProgressRing: true,
    };
    const target = new Date(Date.now() + 600_000 - 1).toISOString();
    await openOutput(liveState({ outputMode: 'countdown', countdown: { config, targetAt: target } }));
    await page.waitForSelector('[data-cr-layer="in"] [data-cr-countdown]');
    const running = await page.evaluate(() => ({
      digits: document.querySelector('[data-cr-digits]')?.getAttribute('data-cr-digits'),
      text: document.querySelector('[data-cr-countdown]')?.textContent,
      ring: !!document.querySelector('[data-cr-ring]'),
      finished: document.querySelector('[data-cr-countdown-block]')?.getAttribute('data-finished'),
      bg: (document.querySelector('.cr-bg-layers [data-cr-background] img') as HTMLImageElement | null)?.src,
    }));
    expect(running.digits).toMatch(/^(10:00|09:5\d)$/);
    expect(running).toMatchObject({ ring: true, finished: 'false', bg: 'http://127.0.0.1:4319/media/bg-dawn' });
    expect(running.text).toContain('Service begins in');
    await screenshot(page, 'output-countdown');

    const past = new Date(Date.now() - 5000).toISOString();
    channel.send(liveState({ outputMode: 'countdown', countdown: { config, targetAt: past }, rev: 2 }));
    await page.waitForFunction(() => document.querySelectorAll('.cr-content-layers > [data-cr-layer]').length === 1 && document.querySelector('[data-cr-layer="in"] [data-cr-countdown-block][data-finished="true"]'));
    const done = await page.evaluate(() => ({
      digits: document.querySelector('[data-cr-digits]')?.getAttribute('data-cr-digits'),
      text: document.querySelector('[data-cr-countdown]')?.textContent,
      pulse: getComputedStyle(document.querySelector('[data-cr-countdown-block]')!).animationName,
    }));
    expect(done.digits).toBe('00:00');
    expect(done.text).toContain('Welcome!');
    expect(done.text).not.toContain('Service begins in');
    expect(done.pulse).toBe('cr-countdown-pulse');
  });

  it('moves a marquee banner and shows an interval banner', async () => {
    const config = { messages: ['Coffee after the service in the hall', 'Youth group Friday 7 pm'], position: 'bottom', bgColor: '#1f3b73', textColor: '#ffffff', mode: 'marquee', intervalSeconds: 20, visibleSeconds: 8, marqueeSeconds: 12 };
    await openOutput(liveState({ banner: { id: 'b1', title: 'Notices', config } }));
    const marquee = page.locator('[data-cr-marquee]');
    expect(await marquee.textContent()).toBe('Coffee after the service in the hall   •   Youth group Friday 7 pm');
    const x0 = await marquee.evaluate((e) => e.getBoundingClientRect().x);
    await page.waitForFunction((x) => document.querySelector('[data-cr-marquee]')!.getBoundingClientRect().x < x - 5, x0);
    const strip = await page.locator('[data-cr-banner]').boundingBox();
    const canvas = await canvasBox();
    expect(Math.abs(strip!.y + strip!.height - (canvas!.y + canvas!.height))).toBeLessThan(1);
    expect(strip!.width).toBeCloseTo(canvas!.width, 0);

    channel.send(liveState({ banner: { id: 'b1', title: 'Notices', config: { ...config, mode: 'interval', position: 'top' } }, rev: 2 }));
    const interval = page.locator('[data-cr-banner="interval"]');
    await interval.waitFor();
    expect(await interval.getAttribute('data-shown')).toBe('true');
    expect(await interval.textContent()).toBe('Coffee after the service in the hall');
  });

  it('puts the clock in its corner and moves it clear of the reference', async () => {
    const clock = { enabled: true, position: 'bottom-right' };
    await openOutput(liveState({ clock }));
    const clockBox = () => page.locator('[data-cr-clock]').boundingBox();
    const canvas = (await canvasBox())!;
    let b = (await clockBox())!;
    expect(canvas.x + canvas.width - (b.x + b.width)).toBeCloseTo(canvas.width * 0.045, 0);
    expect(canvas.y + canvas.height - (b.y + b.height)).toBeCloseTo(canvas.height * 0.09, 0);
    expect(await page.locator('[data-cr-clock]').textContent()).toMatch(/^\d{1,2}:\d{2}/);

    const withRef = SLIDES.map((s) => ({ ...s, reference: 'John 3:16' }));
    channel.send(liveState({ clock, activeSlides: withRef, rev: 2 }));
    await page.waitForSelector('[data-cr-layer="in"] [data-cr-reference]');
    b = (await clockBox())!;
    expect(canvas.y + canvas.height - (b.y + b.height)).toBeCloseTo(canvas.height * 0.16, 0);

    channel.send(liveState({ clock: { enabled: true, position: 'top-left' }, rev: 3 }));
    await page.waitForFunction(() => (document.querySelector('[data-cr-clock]') as HTMLElement).style.top === '4.5%');
    b = (await clockBox())!;
    expect(b.x - canvas.x).toBeCloseTo(canvas.width * 0.045, 0);
  });

  it('renders texts from the live state as text, never as markup', async () => {
    const hostile = '<img src=x onerror="window.crPwned=1"><b>bold</b>';
    const slides = [{ id: 'x1', lines: [hostile], reference: hostile, subtitle: hostile, bottomRightText: hostile, theme: THEME }];
    await openOutput(liveState({ activeSlides: slides, banner: { id: 'b', title: hostile, config: { messages: [hostile], position: 'top', bgColor: '#000', textColor: '#fff', mode: 'marquee', intervalSeconds: 5, visibleSeconds: 2, marqueeSeconds: 5 } } }));
    const view = await page.evaluate(() => ({
      markup: document.querySelectorAll('.cr-output-canvas b, .cr-output-canvas img[src="x"]').length,
      pwned: (window as unknown as { crPwned?: number }).crPwned ?? 0,
      shown: document.querySelector('[data-cr-fit]')?.textContent,
    }));
    expect(view.markup).toBe(0);
    expect(view.pwned).toBe(0);
    expect(view.shown).toContain('<b>bold</b>');
  });

  it('keeps the last slide through unreadable messages and a dropped channel, then reconnects with a new hello', async () => {
    await openOutput();
    channel.sendRaw('{"t":"state","state":');
    channel.sendRaw('{"t":"pong","rev":4}');
    channel.dropAll();
    await expect.poll(() => channel.received.length, { timeout: 15000 }).toBe(2);
    expect(channel.received).toEqual(['{"t":"hello","role":"output_main"}', '{"t":"hello","role":"output_main"}']);
    expect(await page.getAttribute('.cr-output-canvas', 'data-content-key')).toBe('slide:sl-1');
    expect(await page.locator('[data-cr-layer="in"] [data-cr-fit]').textContent()).toContain('Amazing grace');
  });

  it('letterboxes the canvas at 16:9 in a window of another shape', async () => {
    await page.setViewportSize({ width: 1000, height: 1000 });
    await openOutput();
    const canvas = (await canvasBox())!;
    expect(canvas.width).toBeCloseTo(1000, 0);
    expect(canvas.height).toBeCloseTo(562.5, 0);
    expect(canvas.y).toBeCloseTo((1000 - 562.5) / 2, 0);
  });
});

// The fitting as it was before sizes were remembered and the cap tried first: the full
// bisection (the renderer's own, its source sent into the page) on the shown element.
function freshFit([source, factor]: [string, number]): { shown: number; fresh: number } {
  const search = new Function(`return (${source})`)() as typeof bisect;
  const el = document.querySelector('[data-cr-layer="in"] [data-cr-fit]') as HTMLElement;
  const box = el.parentElement!;
  const cs = getComputedStyle(box);
  const h = box.clientHeight - parseFloat(cs.paddingTop) - parseFloat(cs.paddingBottom);
  const w = box.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
  const shown = el.style.fontSize;
  const best = search((px) => ((el.style.fontSize = `${px}px`), el.scrollHeight <= h && el.scrollWidth <= w), (h * factor) / 100);
  // Compared as the style holds them: both rounded the same way.
  el.style.fontSize = `${best}px`;
  const fresh = el.style.fontSize;
  el.style.fontSize = shown;
  return { shown: parseFloat(shown), fresh: parseFloat(fresh) };
}

describe('output page fitting', () => {
  const theme = { ...THEME, transitionType: 'none', transitionMs: 0 };
  const verse = (n: number) => Array.from({ length: n }, (_, i) => `Line ${i + 1} of a long verse that goes on`);
  const texts: Array<[string, string[], string?]> = [
    ['short', ['Alleluia']],
    ['four lines', SLIDES[0].lines],
    ['eight lines', verse(8)],
    ['thirteen lines', verse(13)],
    ['a paragraph', [SLIDES[0].lines.join(', ').repeat(5)]],
    ['an unbroken word', ['Hallelujah'.repeat(12)]],
    ['with a subtitle', verse(9), 'John 1:1'],
  ];
  const slides = texts.map(([id, lines, subtitle]) => ({ id, lines, subtitle, label: id, theme }));

  it('chooses the same size as a fresh search, for new texts and texts shown before, in two window sizes and two text sizes', async () => {
    const state = (i: number, fontSizePercent: number, rev: number) =>
      liveState({ rev, activeSlides: slides.map((s) => ({ ...s, theme: { ...theme, fontSizePercent } })), currentSlideIndex: i });
    let rev = 1;
    await openOutput(null);
    const seen: string[] = [];
    for (const [width, height] of [[1440, 900], [1000, 700]]) {
      await page.setViewportSize({ width, height });
      for (const percent of [100, 70]) {
        // Each text twice: the second time its size is remembered.
        for (const i of [...slides.keys(), ...slides.keys()]) {
          channel.send(state(i, percent, ++rev));
          await page.waitForFunction((id) => document.querySelector('.cr-output-canvas')?.getAttribute('data-content-key') === `slide:${id}`, slides[i].id);
          await page.waitForFunction(() => document.querySelectorAll('[data-cr-layer] [data-cr-fit]').length === 1);
          const fit = await page.evaluate(freshFit, [bisect.toString(), (9 * percent) / 100] as [string, number]);
          expect(fit.shown, `${slides[i].id} at ${width}x${height}, ${percent} %`).toBe(fit.fresh);
          seen.push(`${fit.shown}`);
        }
      }
    }
    // The table really tries different sizes.
    expect(new Set(seen).size, seen.join(' ')).toBeGreaterThan(12);
    await screenshot(page, 'output-fitted-subtitle');
  });
});

describe('output page inside the desktop program', () => {
  it('asks for a gesture on a background video and logs the attempt', async () => {
    await fakeDesktopBridge(page, {});
    await page.route('http://127.0.0.1:4319/media/clip', (route) => route.fulfill({ status: 404, body: '' }));
    const video = { ...THEME, bgMediaUrl: 'http://127.0.0.1:4319/media/clip', bgMediaType: 'video', bgThumbnailUrl: null };
    await openOutput(liveState({ activeSlides: [{ id: 'v', lines: ['Welcome'], theme: video, bgHasAudio: true }] }));
    await page.waitForFunction(() =>
      (window as unknown as { crTest: { calls: Array<{ cmd: string }> } }).crTest.calls.some((c) => c.cmd === 'window:requestGesture'),
    );
    const calls = await page.evaluate(() => (window as unknown as { crTest: { calls: Array<{ cmd: string; args: Record<string, unknown> }> } }).crTest.calls);
    const log = calls.find((c) => c.cmd === 'debug:log' && String(c.args.message).startsWith('[video:'));
    expect(log?.args.message).toMatch(/^\[video:output\] gesture\(mount\) paused=(true|false) ended=false ready=\d t=0\.0$/);
    expect(calls.find((c) => c.cmd === 'window:requestGesture')?.args).toEqual({ x: 640, y: 360 });
    const muted = await page.evaluate(() => (document.querySelector('video') as HTMLVideoElement).muted);
    expect(muted).toBe(false);
  });
});

describe('output page timers on a controlled clock', () => {
  const start = new Date('2026-03-01T09:30:00.000Z');
  const paused = new Date(start.getTime() + 60_000);

  // Loads the page on a fake clock and stops that clock before the state arrives.
  async function openPaused(state: LiveState) {
    await page.clock.install({ time: start });
    await page.goto(`${site.url}/output.html`);
    await expect.poll(() => channel.received.length, { timeout: 15000 }).toBeGreaterThan(0);
    await page.clock.pauseAt(paused);
    channel.send(state);
    await page.waitForSelector('[data-cr-layer="in"] [data-cr-banner], [data-cr-layer="in"] [data-cr-countdown], [data-cr-banner]');
  }

  // Each step: milliseconds to run the clock, then the banner as "shown:text".
  it.each([
    {
      name: 'shown for visibleSeconds of every intervalSeconds, next message each time',
      intervalSeconds: 20,
      visibleSeconds: 8,
      steps: [[8000, 'false:First notice'], [12000, 'true:Second notice'], [8000, 'false:Second notice'], [12000, 'true:First notice']],
    },
    {
      name: 'a visible time beyond what timers hold keeps it shown until the next message',
      intervalSeconds: 20,
      visibleSeconds: 3_000_000_000,
      steps: [[10_000, 'true:First notice'], [10_000, 'true:Second notice']],
    },
    {
      name: 'an interval beyond what timers hold never rotates',
      intervalSeconds: Number.MAX_SAFE_INTEGER,
      visibleSeconds: 8,
      steps: [[8000, 'false:First notice'], [600_000, 'false:First notice']],
    },
  ] as const)('rotates an interval banner: $name', async ({ intervalSeconds, visibleSeconds, steps }) => {
    const config = { messages: ['First notice', 'Second notice'], position: 'bottom', bgColor: '#1f3b73', textColor: '#fff', mode: 'interval', intervalSeconds, visibleSeconds, marqueeSeconds: 10 };
    await openPaused(liveState({ banner: { id: 'b', title: 'N', config } }));
    const banner = () => page.evaluate(() => {
      const el = document.querySelector('[data-cr-banner="interval"]')!;
      return `${el.getAttribute('data-shown')}:${el.textContent}`;
    });
    expect(await banner()).toBe('true:First notice');
    for (const [ms, want] of steps) {
      await page.clock.runFor(ms);
      expect(await banner()).toBe(want);
    }
  });

  it('counts down in whole seconds rounded up and finishes at 00:00', async () => {
    const config = { label: 'Soon', finishedMessage: 'Now', durationSeconds: 90, bgMediaId: null, bgMediaType: null, bgFill: 'cover', bgColor: '#000', textColor: '#fff', showProgressRing: true };
    const targetAt = new Date(paused.getTime() + 90_000).toISOString();
    await openPaused(liveState({ outputMode: 'countdown', countdown: { config, targetAt } }));
    const digits = () => page.getAttribute('[data-cr-layer="in"] [data-cr-digits]', 'data-cr-digits');
    const dash = () => page.getAttribute('[data-cr-progress]', 'stroke-dashoffset');
    expect(await digits()).toBe('01:30');
    expect(Number(await dash())).toBeCloseTo(2 * Math.PI * 46, 3);
    await page.clock.runFor(500);
    expect(await digits()).toBe('01:30');
    await page.clock.runFor(30_000);
    expect(await digits()).toBe('01:00');
    expect(Number(await dash())).toBeCloseTo(2 * Math.PI * 46 * (2 / 3), 3);
    await page.clock.runFor(60_000);
    expect(await digits()).toBe('00:00');
    expect(await page.textContent('[data-cr-countdown]')).toBe('00:00Now');
    expect(Number(await dash())).toBeCloseTo(0, 3);
  });
});
