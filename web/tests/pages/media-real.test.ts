import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { screenshot } from './harness';
import { makeSamples } from './mediaSamples';
import { useRealBackend } from './realBackend';

// Made at load: the harness reads its pick list when it starts.
const samples = makeSamples();
afterAll(() => samples.remove());

const t = useRealBackend({ pick: [samples.png, samples.jpg, samples.webm] });
const ORIGIN = 'http://127.0.0.1:4319';
const NAMES = ['Colour_bars.png', 'Pinwheel.jpg', 'Bouncing_ball.webm'];

interface Asset {
  id: string;
  fileName: string;
  mediaType: string;
  durationS: number | null;
  width: number | null;
  height: number | null;
  hasThumbnail: boolean;
}

const list = () => t.cr.command<Asset[]>('media:list', {});
const byName = async (name: string) => (await list()).find((a) => a.fileName === name);

// The samples in the library, imported here when an earlier test has not done it.
async function samplesInLibrary() {
  if (!(await byName(NAMES[0]))) await t.cr.command('media:import', {});
  const [png, jpg, webm] = await Promise.all(NAMES.map(byName));
  return { png: png!, jpg: jpg!, webm: webm! };
}

async function openMedia() {
  await t.open();
  await t.page.getByRole('button', { name: 'Media', exact: true }).click();
  await t.page.waitForSelector('[data-cr-media]');
}

// The brightest colour value of a stored thumbnail, read by vips over a black ground:
// 0 for a frame grabbed before the picture was there.
function brightest(id: string): number {
  const file = join(t.data, 'app', 'media', 'thumbnails', `${id}.png`);
  const flat = `${file}.flat.png`;
  execFileSync('vips', ['flatten', file, flat]);
  return Number(execFileSync('vips', ['max', flat], { encoding: 'utf8' }));
}

const card = (id: string) => t.page.locator(`[data-cr-media="${id}"]`);
const toasts = () => t.page.locator('[data-cr-toast]').allTextContents();
// The natural width of a card's thumbnail once it has loaded, 0 while it has not.
const thumbWidth = (id: string) => card(id).locator('.media-thumb img').evaluate((e: HTMLImageElement) => (e.complete ? e.naturalWidth : 0)).catch(() => 0);

describe('media panel on the real back end', () => {
  it('imports a PNG, a JPEG and a WebM; the images come with thumbnails, the page measures the video', async () => {
    await openMedia();
    const before = await t.page.locator('[data-cr-media]').count();
    await t.page.getByRole('button', { name: 'Import media', exact: true }).click();
    await expect.poll(toasts).toEqual(['Imported 3 files']);
    await expect.poll(() => t.page.locator('[data-cr-media]').count()).toBe(before + 3);

    const { png, jpg, webm } = await samplesInLibrary();
    expect([png.width, png.height, jpg.width, jpg.height]).toEqual([800, 450, 640, 480]);
    await expect.poll(() => thumbWidth(png.id)).toBe(400);
    await expect.poll(() => thumbWidth(jpg.id)).toBe(400);

    await expect.poll(() => byName(NAMES[2]).then((a) => [a?.width, a?.height, a?.hasThumbnail]), { timeout: 15000 }).toEqual([320, 180, true]);
    expect((await byName(NAMES[2]))!.durationS).toBeCloseTo(2, 1);
    await expect.poll(() => thumbWidth(webm.id)).toBe(320);
    expect(brightest(webm.id)).toBeGreaterThan(200);
    expect(t.calls.filter((c) => c.cmd === 'media:reportVideoMetadata')).toHaveLength(1);
  });

  it('sets the PNG as the logo, which logo mode then shows', async () => {
    const { png } = await samplesInLibrary();
    await openMedia();
    await card(png.id).getByRole('button', { name: 'Set as Logo' }).click();
    await t.live.waitFor((s) => s.logoUrl === `${ORIGIN}/media/${png.id}`);
    await expect.poll(() => card(png.id).locator('.media-badge-logo').count()).toBe(1);
    await expect.poll(() => t.page.locator('.media-just-set').count()).toBe(1);
    const allLoaded = () => t.page.locator('.media-thumb img').evaluateAll((els) => els.every((e) => (e as HTMLImageElement).naturalWidth > 0));
    await expect.poll(allLoaded).toBe(true);
    await screenshot(t.page, 'media-panel-real');

    await t.page.getByRole('button', { name: 'Logo', exact: true }).click();
    await t.live.waitFor((s) => s.outputMode === 'logo');
    await t.page.goto(`${t.site.url}/output.html`);
    const logo = t.page.locator('[data-cr-logo] img');
    await expect.poll(() => logo.evaluate((e: HTMLImageElement) => [e.src, e.complete && e.naturalWidth]).catch(() => null)).toEqual([`${ORIGIN}/media/${png.id}`, 800]);
    await t.cr.command('controller:outputMode', { mode: 'live' });
  });

  it('deleting the logo is refused with the back end’s text', async () => {
    const { png } = await samplesInLibrary();
    await t.cr.command('media:setLogo', { id: png.id });
    await openMedia();
    await card(png.id).getByRole('button', { name: 'Delete' }).click();
    await t.page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(toasts).toEqual(['Still set as the Logo-mode image']);
    expect(await byName(NAMES[0])).toBeDefined();
  });

  it('adds the video to the schedule with a double click and puts it live', async () => {
    const { webm } = await samplesInLibrary();
    await openMedia();
    const rows = t.live.state?.schedule.length ?? 0;
    await card(webm.id).locator('.media-thumb').dblclick();
    await expect.poll(toasts).toEqual(['Added “Bouncing_ball.webm” to the schedule']);
    await t.live.waitFor((s) => s.schedule.length === rows + 1 && s.schedule[rows].type === 'media');

    await t.page.evaluate((index) => window.api.goLive(index), rows);
    const live = await t.live.waitFor((s) => s.activeItemIndex === rows && s.outputMode === 'slide');
    expect([live.activeSlides[0]?.theme?.bgMediaUrl, live.activeSlides[0]?.theme?.bgMediaType]).toEqual([`${ORIGIN}/media/${webm.id}`, 'video']);
  });
});
