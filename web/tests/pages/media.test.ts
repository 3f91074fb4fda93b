import { readFileSync } from 'node:fs';
import { afterAll, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { liveState, screenshot } from './harness';
import { holdAnswers, painted } from './heldAnswers';
import { makeSamples } from './mediaSamples';
import { useOperatorPage, type OpenOptions } from './operatorPage';

const samples = makeSamples();
afterAll(() => samples.remove());

const { t, op } = useOperatorPage();
// This test's page, its scripted live channel, and the operator page's helpers on them.
let page: Page;
beforeEach(() => void (page = t.page));
const ORIGIN = 'http://127.0.0.1:4319';
const CREATED = '2026-03-01T09:00:00Z';

const image = (id: string, extra: Record<string, unknown> = {}) => ({
  id, fileName: `${id}.png`, mediaType: 'image', durationS: null, width: 800, height: 450, sizeBytes: 1000,
  hasThumbnail: true, createdAt: CREATED, isBundled: false, ...extra,
});
const video = (id: string, extra: Record<string, unknown> = {}) => ({
  ...image(id), fileName: `${id}.webm`, mediaType: 'video', width: null, height: null, hasThumbnail: false, ...extra,
});
const IMAGES = [image('img-1'), image('img-2', { fileName: 'Sunrise over the hills with a long name.jpg' }), image('img-3')];

// Video files by asset id; "hang" never answers, any other video address answers 404.
async function serveVideos(files: Record<string, string>) {
  await page.route(`${ORIGIN}/media/vid-*`, (route) => {
    const file = files[new URL(route.request().url()).pathname.split('/').pop() ?? ''];
    if (file === 'hang') return;
    if (!file) return route.fulfill({ status: 404, body: 'not found' });
    return route.fulfill({ status: 200, contentType: 'video/webm', body: readFileSync(file), headers: { 'access-control-allow-origin': '*' } });
  });
}

async function openMedia(list: unknown[], o: OpenOptions = {}) {
  await op().open({ ...o, replies: { 'media:list': JSON.stringify(list), ...o.replies } });
  await op().button('Media').click();
  await page.waitForSelector('.media-panel');
}

const card = (id: string) => page.locator(`[data-cr-media="${id}"]`);
const cardIds = () => page.locator('[data-cr-media]').evaluateAll((els) => els.map((e) => e.getAttribute('data-cr-media')));
const calls = async (cmd: string) => (await op().commands()).filter((c) => c.cmd === cmd).map((c) => c.args);
const emptyText = () => page.locator('.media-empty').allTextContents();

describe('media panel: list, filter and import', () => {
  it.each([
    ['an empty library', [], 'All', [], ['No media yet — import an image or video below.']],
    ['only images, filtered to videos', IMAGES, 'Videos', [], ['No videos in the library.']],
    ['images and a video, filtered to images', [video('vid-1', { width: 320, height: 180, hasThumbnail: true }), ...IMAGES], 'Images', ['img-1', 'img-2', 'img-3'], []],
  ])('%s', async (_name, list, filter, ids, text) => {
    await openMedia(list);
    await page.getByRole('button', { name: filter, exact: true }).click();
    await expect.poll(emptyText).toEqual(text);
    expect(await cardIds()).toEqual(ids);
    expect(await page.getByRole('button', { name: filter, exact: true }).getAttribute('aria-pressed')).toBe('true');
    expect(await calls('media:list')).toEqual([{}]);
  });

  it.each([
    ['three new files', { 'media:import': JSON.stringify([image('new-1'), image('new-2'), image('new-3'), ...IMAGES]) }, {}, ['Imported 3 files'], 6],
    ['one new file', { 'media:import': JSON.stringify([image('new-1'), ...IMAGES]) }, {}, ['Imported 1 file'], 4],
    ['a failing import', {}, { 'media:import': 'Error: The file dialog could not open' }, ['The file dialog could not open'], 3],
  ])('import of %s', async (_name, replies, errors, toasts, count) => {
    await openMedia(IMAGES, { replies, errors });
    await op().button('Import media').click();
    await expect.poll(op().toastTexts).toEqual(toasts);
    expect(await cardIds()).toHaveLength(count);
  });

  it('a cancelled import dialog says nothing and leaves the list', async () => {
    await openMedia(IMAGES, { replies: { 'media:import': JSON.stringify(IMAGES) } });
    await op().button('Import media').click();
    await expect.poll(() => calls('media:import')).toEqual([{}]);
    await page.waitForTimeout(300);
    expect(await op().toastTexts()).toEqual([]);
    expect(await cardIds()).toEqual(['img-1', 'img-2', 'img-3']);
  });
});

describe('media panel: delete and logo', () => {
  it('asks before deleting, deletes and reloads the list', async () => {
    await openMedia(IMAGES);
    await card('img-2').getByRole('button', { name: 'Delete' }).click();
    const dialog = page.getByRole('alertdialog');
    expect(await dialog.locator('.op-confirm-title').textContent()).toBe('Delete media');
    expect(await dialog.locator('.op-confirm-message').textContent()).toBe('Delete this media file? This cannot be undone.');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await card('img-2').getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(op().toastTexts).toEqual(['Media deleted']);
    expect(await calls('media:delete')).toEqual([{ id: 'img-2' }]);
    await expect.poll(() => calls('media:list')).toHaveLength(2);
  });

  it("deleting the logo shows the back end's refusal word for word, without a question when confirming is off", async () => {
    await openMedia(IMAGES, { settings: { confirmBeforeDelete: false }, errors: { 'media:delete': 'Still set as the Logo-mode image' } });
    await card('img-1').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(op().toastTexts).toEqual(['Still set as the Logo-mode image']);
    expect(await page.getByRole('alertdialog').count()).toBe(0);
    expect(await calls('media:list')).toHaveLength(1);
  });

  it('sets and unsets the logo; the badge follows the live state, the check mark the newest set for 2 s', async () => {
    const list = [video('vid-1', { width: 320, height: 180, hasThumbnail: true }), ...IMAGES];
    await openMedia(list, { clock: true, state: liveState({ logoUrl: `${ORIGIN}/media/img-2` }) });
    const logoCards = () => page.locator('.media-card.media-logo').evaluateAll((els) => els.map((e) => e.getAttribute('data-cr-media')));
    const badges = () => page.locator('.media-badge-logo').count();
    const checks = () => page.locator('.media-just-set').evaluateAll((els) => els.map((e) => e.closest('[data-cr-media]')!.getAttribute('data-cr-media')));
    expect(await logoCards()).toEqual(['img-2']);
    expect(await card('img-2').locator('.media-badge-logo').textContent()).toBe('LOGO');
    expect(await card('img-2').getByRole('button', { name: 'Unset Logo' }).getAttribute('title')).toBe('Logo mode falls back to the app name until another logo is set');
    expect(await card('img-1').getByRole('button', { name: 'Set as Logo' }).getAttribute('title')).toBe('Logo mode is a static image');
    expect(await card('vid-1').locator('.media-action').allTextContents()).toEqual(['View']);

    await card('img-1').getByRole('button', { name: 'Set as Logo' }).click();
    await expect.poll(checks).toEqual(['img-1']);
    expect(await op().toastTexts()).toEqual(['Set as logo — logo mode now shows it']);
    expect(await logoCards()).toEqual(['img-2']);
    t.channel.send(liveState({ rev: 2, logoUrl: `${ORIGIN}/media/img-1` }));
    await expect.poll(logoCards).toEqual(['img-1']);
    expect(await badges()).toBe(1);

    await page.clock.runFor(1500);
    await card('img-3').getByRole('button', { name: 'Set as Logo' }).click();
    await expect.poll(checks).toEqual(['img-3']);
    await page.clock.runFor(600);
    expect(await checks()).toEqual(['img-3']);
    await page.clock.runFor(1500);
    await expect.poll(checks).toEqual([]);

    await card('img-1').getByRole('button', { name: 'Unset Logo' }).click();
    await expect.poll(() => calls('media:setLogo')).toEqual([{ id: 'img-1' }, { id: 'img-3' }, { id: null }]);
    await expect.poll(op().toastTexts).toContain('Logo removed — logo mode falls back to the app name');
  });

  it('shows the fallback when setting the logo fails', async () => {
    await openMedia(IMAGES, { errors: { 'media:setLogo': '' } });
    await card('img-1').getByRole('button', { name: 'Set as Logo' }).click();
    await expect.poll(op().toastTexts).toEqual(['Could not update the logo']);
    expect(await page.locator('.media-just-set').count()).toBe(0);
  });
});

describe('media panel: clicks and the viewer', () => {
  const viewer = () => page.locator('[data-cr-viewer]');

  it('a click opens the viewer after 250 ms, a double click adds instead; Escape closes without clearing the output', async () => {
    await openMedia(IMAGES, { clock: true });
    await op().clearCommands();
    await card('img-2').locator('.media-thumb').click();
    await page.clock.runFor(249);
    expect(await viewer().count()).toBe(0);
    await page.clock.runFor(1);
    await expect.poll(() => viewer().count()).toBe(1);
    expect(await viewer().locator('.media-viewer-name').textContent()).toBe('Sunrise over the hills with a long name.jpg');
    expect(await viewer().locator('img').getAttribute('src')).toBe(`${ORIGIN}/media/img-2`);
    await page.keyboard.press('Escape');
    await expect.poll(() => viewer().count()).toBe(0);

    await card('img-1').locator('.media-thumb').dblclick();
    await expect.poll(op().toastTexts).toEqual(['Added “img-1.png” to the schedule']);
    await page.clock.runFor(1000);
    expect(await viewer().count()).toBe(0);
    expect(await op().commands()).toEqual([{ cmd: 'schedule:addMedia', args: { mediaId: 'img-1', fill: null } }]);
  });

  it('a failed add shows only the shell’s error', async () => {
    await openMedia(IMAGES, { errors: { 'schedule:addMedia': 'Error: No schedule is open' } });
    await card('img-1').locator('.media-thumb').dblclick();
    await expect.poll(op().toastTexts).toEqual(['No schedule is open']);
    await page.waitForTimeout(300);
    expect(await op().toastTexts()).toEqual(['No schedule is open']);
  });

  it('View opens at once; a video plays muted with controls; a click beside it closes', async () => {
    await serveVideos({ 'vid-1': samples.webm });
    await openMedia([video('vid-1', { width: 320, height: 180, hasThumbnail: true }), ...IMAGES]);
    await card('vid-1').getByRole('button', { name: 'View' }).click();
    const v = viewer().locator('video');
    expect(await v.evaluate((e: HTMLVideoElement) => [e.controls, e.muted, e.autoplay, e.src])).toEqual([true, true, true, `${ORIGIN}/media/vid-1`]);
    await expect.poll(() => v.evaluate((e: HTMLVideoElement) => e.currentTime > 0)).toBe(true);
    await screenshot(page, 'media-viewer');
    await viewer().getByRole('button', { name: 'Close' }).click();
    await card('vid-1').getByRole('button', { name: 'View' }).click();
    await page.mouse.click(5, 5);
    await expect.poll(() => viewer().count()).toBe(0);
  });

  it.each([
    ['image', 'left', image('img-tall', { width: 450, height: 800 })],
    ['video', 'right', video('vid-1', { width: 180, height: 320, hasThumbnail: true })],
  ])('a click beside a portrait %s, %s of it, closes the viewer; a click on it does not', async (_name, side, asset) => {
    await serveVideos({ 'vid-1': samples.webm });
    await openMedia([asset]);
    await card(asset.id).getByRole('button', { name: 'View' }).click();
    const media = viewer().locator('.media-viewer-media');
    const box = (await media.boundingBox())!;
    await media.click();
    await painted(page);
    expect(await viewer().count()).toBe(1);
    const x = side === 'left' ? box.x / 2 : (box.x + box.width + 1440) / 2;
    await page.mouse.click(x, box.y + box.height / 2);
    await expect.poll(() => viewer().count()).toBe(0);
  });
});

describe('media panel: reloads answered out of order', () => {
  // A video that fails to load ends its probe at once, and the list reloads: that
  // reload is held, and answers only after the reload of the change made meanwhile.
  const broken = video('vid-broken');
  it.each([
    [
      'a deleted asset does not come back',
      async () => {
        await card('img-2').getByRole('button', { name: 'Delete' }).click();
        await page.getByRole('alertdialog').getByRole('button', { name: 'Delete' }).click();
      },
      [broken, image('img-1'), image('img-3')],
      ['vid-broken', 'img-1', 'img-3'],
    ],
    ['an imported asset is not hidden', () => op().button('Import media').click(), null, ['vid-broken', 'new-1', ...IMAGES.map((a) => a.id)]],
  ])('%s by a reload sent before the change', async (_name, change, reloaded, ids) => {
    await serveVideos({});
    const imported = [broken, image('new-1'), ...IMAGES];
    await op().open({ replies: { 'media:import': JSON.stringify(imported) } });
    const held = await holdAnswers(page, ['media:list']);
    await op().button('Media').click();
    await expect.poll(held.calls).toHaveLength(1);
    await held.answer(0, [broken, ...IMAGES]);
    // The probe gave up on the video: its reload is pending.
    await expect.poll(held.calls).toHaveLength(2);
    await change();
    if (reloaded) {
      await expect.poll(held.calls).toHaveLength(3);
      await held.answer(2, reloaded);
    }
    await expect.poll(cardIds).toEqual(ids);
    await held.answer(1, [broken, ...IMAGES]);
    await painted(page);
    expect(await cardIds()).toEqual(ids);
  });
});

describe('media panel: measuring videos', () => {
  const reports = () => calls('media:reportVideoMetadata') as Promise<Array<{ input: Record<string, unknown> }>>;

  it.each([
    ['a video that cannot be loaded is passed over', ['vid-gone', 'vid-ok'], {}, ['vid-ok']],
    ['a failed report does not hold up the next video', ['vid-a', 'vid-b'], { 'media:reportVideoMetadata': 'no such asset' }, ['vid-a', 'vid-b']],
  ])('%s', async (_name, ids, errors, reported) => {
    await serveVideos({ 'vid-ok': samples.webm, 'vid-a': samples.webm, 'vid-b': samples.webm });
    await openMedia([...ids.map((id) => video(id)), ...IMAGES], { errors });
    await expect.poll(async () => (await reports()).map((r) => r.input.id), { timeout: 15000 }).toEqual(reported);
    // Each probe ends in a reload; once every video has been tried nothing more is probed.
    await expect.poll(() => calls('media:list')).toHaveLength(1 + ids.length);
    expect(await page.locator('.media-probe').count()).toBe(0);
    const input = (await reports())[0].input;
    expect({ ...input, thumbnailPngDataUrl: String(input.thumbnailPngDataUrl).slice(0, 22) }).toEqual({
      id: reported[0], width: 320, height: 180, durationS: 2, thumbnailPngDataUrl: 'data:image/png;base64,',
    });
    expect(await card(ids[0]).locator('.media-thumb').textContent()).toBe('generating thumbnail…');
  });

  it('a video that never answers is given up after 20 s and the next one is measured', async () => {
    await serveVideos({ 'vid-stuck': 'hang', 'vid-ok': samples.webm });
    await openMedia([video('vid-stuck'), video('vid-ok')], { clock: true });
    await expect.poll(() => page.locator('.media-probe').getAttribute('src')).toBe(`${ORIGIN}/media/vid-stuck`);
    await page.clock.runFor(19000);
    expect(await reports()).toEqual([]);
    await page.clock.runFor(1000);
    await expect.poll(async () => (await reports()).map((r) => r.input.id), { timeout: 15000 }).toEqual(['vid-ok']);
  });

  it('a video with sound and no picture is reported with size 0 and a thumbnail that is a PNG', async () => {
    await serveVideos({ 'vid-sound': samples.soundOnlyWebm });
    await openMedia([video('vid-sound')]);
    await expect.poll(reports, { timeout: 15000 }).toHaveLength(1);
    const { width, height, durationS, thumbnailPngDataUrl } = (await reports())[0].input;
    expect([width, height]).toEqual([0, 0]);
    expect(durationS).toBeGreaterThan(1.5);
    const png = Buffer.from(String(thumbnailPngDataUrl).replace('data:image/png;base64,', ''), 'base64');
    expect(png.subarray(1, 4).toString()).toBe('PNG');
  });

  it('a WebM that states no duration is measured to its end and reported with a finite one', async () => {
    await serveVideos({ 'vid-live': samples.streamedWebm });
    await openMedia([video('vid-live')]);
    await expect.poll(reports, { timeout: 15000 }).toHaveLength(1);
    const { durationS, width, height } = (await reports())[0].input;
    expect([width, height]).toEqual([320, 180]);
    expect(durationS).toBeCloseTo(30, 0);
  });
});

describe('media panel: a library of thousands', () => {
  // Rows of two videos are shorter than rows with an image (its logo button).
  const MANY = Array.from({ length: 1500 }, (_, i) =>
    i % 6 < 2 ? video(`vid-${i}`, { width: 1920, height: 1080, durationS: 5, hasThumbnail: true }) : image(`img-${i}`),
  );
  const scroller = () => page.locator('.media-scroll');
  const seen = () =>
    scroller().evaluate((e) => {
      const view = e.getBoundingClientRect();
      return [...e.querySelectorAll<HTMLElement>('[data-cr-media]')]
        .filter((c) => c.getBoundingClientRect().top >= view.top - 0.5 && c.getBoundingClientRect().bottom <= view.bottom + 0.5)
        .map((c) => c.dataset.crMedia);
    });
  const scrollToFraction = (f: number) => scroller().evaluate((e, at) => void (e.scrollTop = (e.scrollHeight - e.clientHeight) * at), f);

  it('keeps only the rows of cards in view in the page; clicks on a card far down act on it', async () => {
    await openMedia(MANY, { clock: true });
    await expect.poll(seen).toContain('vid-0');
    expect(await page.locator('[data-cr-media]').count()).toBeLessThan(60);

    await scrollToFraction(0.8);
    await expect.poll(async () => (await seen()).length).toBeGreaterThan(4);
    const inView = await seen();
    expect(await page.locator('[data-cr-media]').count()).toBeLessThan(60);
    const index = MANY.findIndex((a) => a.id === inView[2]);
    expect(index).toBeGreaterThan(1000);

    await op().clearCommands();
    await card(inView[2]!).locator('.media-thumb').dblclick();
    await expect.poll(op().toastTexts).toEqual([`Added “${MANY[index].fileName}” to the schedule`]);
    expect(await op().commands()).toEqual([{ cmd: 'schedule:addMedia', args: { mediaId: inView[2], fill: null } }]);
    await page.clock.runFor(1000);
    await card(inView[3]!).locator('.media-thumb').click();
    await page.clock.runFor(300);
    await expect.poll(() => page.locator('[data-cr-viewer] .media-viewer-name').textContent()).toBe(MANY[index + 1].fileName);
  });

  it('the focus on a card far down stays while the wheel takes the grid to the top; Tab goes on to the next row', async () => {
    await openMedia(MANY);
    await expect.poll(seen).toContain('vid-0');
    await scrollToFraction(0.8);
    await expect.poll(async () => (await seen()).length).toBeGreaterThan(4);
    // The second card of a row: its Delete button is the row's last stop for Tab.
    const index = (await seen()).map((id) => MANY.findIndex((a) => a.id === id)).find((i) => i % 2 === 1)!;
    await card(MANY[index].id).getByRole('button', { name: 'Delete' }).focus();
    const b = (await scroller().boundingBox())!;
    await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
    await page.mouse.wheel(0, -1_000_000);
    await expect.poll(seen).toContain('vid-0');
    const focused = () => page.evaluate(() => [document.activeElement!.className, document.activeElement!.closest<HTMLElement>('[data-cr-media]')?.dataset.crMedia]);
    expect(await focused()).toEqual(['media-delete', MANY[index].id]);
    await page.keyboard.press('Tab');
    expect(await focused()).toEqual(['media-thumb', MANY[index + 1].id]);
    await expect.poll(seen).toContain(MANY[index + 1].id);
  });

  it('scrolls to the last row whole, over rows of two heights', async () => {
    await openMedia(MANY);
    await expect.poll(seen).toContain('vid-0');
    // Rows not yet seen are guessed: scroll down in steps until the bottom stays put.
    await expect
      .poll(async () => {
        await scrollToFraction(1);
        return seen();
      })
      .toEqual(expect.arrayContaining(['img-1498', 'img-1499']));
  });

  it.each(['dark', 'light'])('looks, scrolled down (%s)', async (uiTheme) => {
    await openMedia(MANY, { settings: { uiTheme } });
    await expect.poll(seen).toContain('vid-0');
    await scrollToFraction(0.5);
    await expect.poll(async () => (await seen()).length).toBeGreaterThan(4);
    await expect.poll(() => page.locator('.media-thumb img').evaluateAll((els) => els.every((e) => (e as HTMLImageElement).complete))).toBe(true);
    await screenshot(page, `media-library-${uiTheme}`);
  });
});

describe('media panel: looks', () => {
  it.each([
    ['dark', 288],
    ['light', 288],
    ['dark', 420],
  ])('in the %s theme, the rail %i px wide', async (uiTheme, railWidth) => {
    const list = [
      video('vid-wait', { fileName: 'Welcome loop.mp4' }),
      video('vid-1', { fileName: 'Candles.webm', width: 1920, height: 1080, durationS: 12, hasThumbnail: true }),
      image('logo', { fileName: 'Church logo.png', isBundled: true }),
      image('img-2', { fileName: 'Sunrise over the hills with a long name.jpg' }),
      image('img-3', { fileName: 'Autumn.jpg', hasThumbnail: false, width: null, height: null }),
    ];
    await serveVideos({});
    const storage = { 'cr.resourceRailWidth': String(railWidth) };
    await openMedia(list, { settings: { uiTheme }, storage, state: liveState({ logoUrl: `${ORIGIN}/media/logo` }) });
    await card('img-2').getByRole('button', { name: 'Set as Logo' }).click();
    await expect.poll(() => page.locator('.media-just-set').count()).toBe(1);
    await expect.poll(() => page.locator('.media-thumb img').evaluateAll((els) => els.every((e) => (e as HTMLImageElement).complete))).toBe(true);
    await screenshot(page, `media-panel-${uiTheme}-${railWidth}`);
  });
});
