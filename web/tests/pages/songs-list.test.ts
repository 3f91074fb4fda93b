import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot } from './harness';
import { holdAnswers, painted } from './heldAnswers';
import { SONGS, useOperatorPage } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

const box = () => page.getByPlaceholder('Search songs…');
const titles = () => page.locator('.op-song-title').allTextContents();
const FORTRESS = { id: 'song-3', title: 'A Mighty Fortress', author: 'Martin Luther' };

// A large church's library: 3,000 songs, every other one without an author.
const LIBRARY = Array.from({ length: 3000 }, (_, i) => ({
  id: `lib-${i}`,
  title: `Song ${String(i).padStart(4, '0')}`,
  author: i % 2 ? null : `Writer ${i}`,
}));
const openLibrary = (o: { clock?: boolean; settings?: Record<string, unknown> } = {}) =>
  op().open({ ...o, replies: { 'songs:list': JSON.stringify(LIBRARY) } });
const list = () => page.locator('.op-rail-list');
const scrollTo = (top: number) => list().evaluate((e, y) => void (e.scrollTop = y), top);
// The rows in the page, and whether each lies wholly inside the list's view.
const rendered = () =>
  list().evaluate((e) => {
    const view = e.getBoundingClientRect();
    return [...e.querySelectorAll<HTMLElement>('[data-cr-song]')].map((r) => {
      const b = r.getBoundingClientRect();
      return { id: r.dataset.crSong!, seen: b.top >= view.top - 0.5 && b.bottom <= view.bottom + 0.5 };
    });
  });
const seenIds = async () => (await rendered()).filter((r) => r.seen).map((r) => r.id);

describe('songs list: first frame', () => {
  it('shows the songs in the first frame, and reports that frame as the one with data', async () => {
    await op().open({ state: null });
    expect(await titles()).toEqual(['Amazing Grace', 'Be Thou My Vision']);
    const painted = () =>
      page.evaluate(() =>
        (window as unknown as { crTest: { calls: Array<{ cmd: string; args: { message?: string } }> } }).crTest.calls
          .map((c) => (c.cmd === 'debug:log' ? (c.args.message ?? '') : ''))
          .filter((m) => m.startsWith('page painted:')),
      );
    await expect.poll(painted).toEqual([expect.stringMatching(/ paint=\S+ data=\S+$/)]);
    expect((await op().commands()).filter((c) => c.cmd === 'songs:list')).toEqual([{ cmd: 'songs:list', args: { q: null } }]);
  });
});

describe('songs list: searching', () => {
  it('an older search answering last does not replace the newer one', async () => {
    await op().open();
    await expect.poll(titles).toEqual(['Amazing Grace', 'Be Thou My Vision']);
    const held = await holdAnswers(page, ['songs:list']);
    await box().pressSequentially('am');
    await expect.poll(held.calls).toEqual([{ cmd: 'songs:list', args: { q: 'a' } }, { cmd: 'songs:list', args: { q: 'am' } }]);
    // While both are pending the list stays as it was.
    expect(await titles()).toEqual(['Amazing Grace', 'Be Thou My Vision']);
    await held.answer(1, [SONGS[0]]);
    await expect.poll(titles).toEqual(['Amazing Grace']);
    await held.answer(0, [FORTRESS, SONGS[0]]);
    await painted(page);
    expect(await titles()).toEqual(['Amazing Grace']);
  });

  it('a failed search keeps the list shown', async () => {
    await op().open();
    const held = await holdAnswers(page, ['songs:list']);
    await box().fill('grace');
    await expect.poll(held.calls).toHaveLength(1);
    await held.fail(0, 'Error: the store is closed');
    await painted(page);
    expect(await titles()).toEqual(['Amazing Grace', 'Be Thou My Vision']);
  });

  it('after a song is saved the list reloads with the text in the box', async () => {
    await op().open();
    await box().fill('vision');
    await op().button('New song').click();
    const dialog = page.getByRole('dialog');
    const press = (name: string) => dialog.getByRole('button', { name, exact: true }).click();
    await dialog.getByLabel('Title', { exact: true }).fill('Be Still My Soul');
    await dialog.getByLabel('Paste lyrics', { exact: true }).fill('Be still, my soul');
    await press('Split & tag');
    await dialog.locator('[data-se-section]').getByRole('button', { name: 'Verse 1', exact: true }).click();
    await press('Arrange & Save');
    const held = await holdAnswers(page, ['songs:list']);
    await press('Save song');
    await expect.poll(() => dialog.count()).toBe(0);
    await expect.poll(held.calls).toEqual([{ cmd: 'songs:list', args: { q: 'vision' } }]);
    await held.answer(0, [SONGS[1], { id: 'song-4', title: 'Be Still My Soul', author: null }]);
    await expect.poll(titles).toEqual(['Be Thou My Vision', 'Be Still My Soul']);
    expect(await box().inputValue()).toBe('vision');
  });
});

describe('songs list: a library of thousands', () => {
  it('keeps only the rows in view and a margin in the page, and scrolls over all of them', async () => {
    await openLibrary();
    await expect.poll(seenIds).toContain('lib-0');
    const first = await rendered();
    expect(first.length).toBeLessThan(60);
    expect(first[0].id).toBe('lib-0');
    // The scroll bar is the whole list's.
    const { height, view } = await list().evaluate((e) => ({ height: e.scrollHeight, view: e.clientHeight }));
    const stride = height / LIBRARY.length;
    expect(stride).toBeGreaterThan(30);

    await scrollTo(1500 * stride);
    await expect.poll(seenIds).toContain('lib-1500');
    const middle = await rendered();
    expect(middle.length).toBeLessThan(60);
    expect(middle.map((r) => r.id)).not.toContain('lib-0');
    expect(await page.locator('[data-cr-song="lib-1500"] .op-song-title').textContent()).toBe('Song 1500');

    await scrollTo(height);
    await expect.poll(seenIds).toContain('lib-2999');
    expect(await page.locator('[data-cr-song="lib-2999"]').textContent()).toBe('Song 2999—');
    const last = await list().evaluate((e) => e.querySelector('[data-cr-song="lib-2999"]')!.getBoundingClientRect().bottom - e.getBoundingClientRect().bottom);
    expect(Math.abs(last)).toBeLessThan(view * 0.05);
  });

  it('a click and a double-click on a row far down act on that row', async () => {
    await openLibrary({ clock: true });
    await expect.poll(seenIds).toContain('lib-0');
    const stride = await list().evaluate((e) => e.scrollHeight / 3000);
    await scrollTo(2222 * stride);
    await expect.poll(seenIds).toContain('lib-2222');
    await op().clearCommands();
    await page.locator('[data-cr-song="lib-2223"]').dblclick();
    await page.clock.runFor(1000);
    expect(await op().commands()).toEqual([{ cmd: 'schedule:addSong', args: { songId: 'lib-2223' } }]);
    await page.locator('[data-cr-song="lib-2222"]').click();
    await page.clock.runFor(260);
    await expect.poll(() => page.locator('[data-cr-overlay="Song editor"]').count()).toBe(1);
    expect((await op().commands()).filter((c) => c.cmd === 'songs:get')).toEqual([{ cmd: 'songs:get', args: { id: 'lib-2222' } }]);
  });

  it('Tab walks the rows past the rendered ones, each focused row scrolled into view', async () => {
    await openLibrary();
    await expect.poll(seenIds).toContain('lib-0');
    await page.locator('[data-cr-song="lib-0"]').focus();
    for (let i = 0; i < 80; i++) await page.keyboard.press('Tab');
    expect(await page.evaluate(() => (document.activeElement as HTMLElement).dataset.crSong)).toBe('lib-80');
    await expect.poll(seenIds).toContain('lib-80');
    for (let i = 0; i < 5; i++) await page.keyboard.press('Shift+Tab');
    expect(await page.evaluate(() => (document.activeElement as HTMLElement).dataset.crSong)).toBe('lib-75');
    expect(await seenIds()).toContain('lib-75');
  });

  const focused = () => page.evaluate(() => (document.activeElement as HTMLElement).dataset.crSong ?? document.activeElement!.tagName);
  const scrollTop = () => list().evaluate((e) => e.scrollTop);

  it('End and Home scroll the whole list with the focus kept on its row; Page Up and ↑ act after End', async () => {
    await openLibrary();
    await expect.poll(seenIds).toContain('lib-0');
    await box().click();
    for (let i = 0; i < 3; i++) await page.keyboard.press('Tab');
    expect(await focused()).toBe('lib-2');

    await page.keyboard.press('End');
    await expect.poll(seenIds).toContain('lib-2999');
    expect(await focused()).toBe('lib-2');
    await page.keyboard.press('Home');
    await expect.poll(scrollTop).toBe(0);
    expect(await seenIds()).toContain('lib-2');
    expect(await focused()).toBe('lib-2');

    await page.keyboard.press('End');
    await expect.poll(seenIds).toContain('lib-2999');
    const bottom = await scrollTop();
    const view = await list().evaluate((e) => e.clientHeight);
    await page.keyboard.press('PageUp');
    await expect.poll(scrollTop).toBeLessThan(bottom - view / 2);
    const paged = await scrollTop();
    await page.keyboard.press('ArrowUp');
    await expect.poll(scrollTop).toBeLessThan(paged);
    expect(await focused()).toBe('lib-2');
  });

  it.each([
    ['Tab', 'lib-6', 'dark'],
    ['Shift+Tab', 'lib-4', 'light'],
  ])('%s after the wheel took the focused row out of view goes on from that row, to %s (%s)', async (key, next, uiTheme) => {
    await openLibrary({ settings: { uiTheme } });
    await expect.poll(seenIds).toContain('lib-0');
    await page.locator('[data-cr-song="lib-5"]').focus();
    const b = (await list().boundingBox())!;
    await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
    await page.mouse.wheel(0, 20_000);
    // Far down: the rows in view are hundreds past the focused one.
    await expect.poll(async () => Number((await seenIds())[0]?.slice(4))).toBeGreaterThan(300);
    expect(await focused()).toBe('lib-5');
    await page.keyboard.press(key);
    expect(await focused()).toBe(next);
    await expect.poll(seenIds).toContain(next);
    await screenshot(page, `songs-tab-after-wheel-${uiTheme}`);
  });

  // Every list the page draws while the answers come, as the first titles shown.
  const recordDrawn = () =>
    list().evaluate((e) => {
      const w = window as unknown as { crDrawn: string[] };
      w.crDrawn = [];
      const note = () => {
        const shown = [...e.querySelectorAll('.op-song-title')].slice(0, 2).map((t) => t.textContent).join(' | ');
        if (w.crDrawn.at(-1) !== shown) w.crDrawn.push(shown);
      };
      note();
      new MutationObserver(note).observe(e, { subtree: true, childList: true, characterData: true });
    });
  const drawn = () => page.evaluate(() => (window as unknown as { crDrawn: string[] }).crDrawn);

  it.each([
    ['in order', [0, 1, 2]],
    ['newest first', [2, 0, 1]],
    ['newest between', [1, 2, 0]],
  ])('typing fast, answers %s: the box shows every letter at once and the list only the newest text\'s answer', async (_, order) => {
    await openLibrary();
    await expect.poll(seenIds).toContain('lib-0');
    const held = await holdAnswers(page, ['songs:list']);
    await recordDrawn();
    await box().pressSequentially('son');
    expect(await box().inputValue()).toBe('son');
    await expect.poll(held.calls).toEqual(['s', 'so', 'son'].map((q) => ({ cmd: 'songs:list', args: { q } })));
    const answers = [LIBRARY.slice(10, 500), LIBRARY.slice(20, 300), LIBRARY.slice(30, 40)];
    for (const i of order) {
      await held.answer(i, answers[i]);
      await painted(page);
    }
    await expect.poll(titles).toEqual(answers[2].map((s) => s.title));
    expect(await drawn()).toEqual(['Song 0000 | Song 0001', 'Song 0030 | Song 0031']);
  });
});

describe('songs list: looks', () => {
  it.each(['dark', 'light'])('a long library scrolled down, in the %s theme', async (uiTheme) => {
    await openLibrary({ settings: { uiTheme } });
    await expect.poll(seenIds).toContain('lib-0');
    const stride = await list().evaluate((e) => e.scrollHeight / 3000);
    await scrollTo(1234.5 * stride);
    await expect.poll(seenIds).toContain('lib-1236');
    await screenshot(page, `songs-library-${uiTheme}`);
  });

  it.each(['dark', 'light'])('searching, in the %s theme', async (uiTheme) => {
    await op().open({ settings: { uiTheme }, replies: { 'songs:list': JSON.stringify([SONGS[0], FORTRESS]) } });
    await box().fill('a');
    await expect.poll(titles).toEqual(['Amazing Grace', 'A Mighty Fortress']);
    await screenshot(page, `songs-search-${uiTheme}`);
  });
});
