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

describe('songs list: looks', () => {
  it.each(['dark', 'light'])('searching, in the %s theme', async (uiTheme) => {
    await op().open({ settings: { uiTheme }, replies: { 'songs:list': JSON.stringify([SONGS[0], FORTRESS]) } });
    await box().fill('a');
    await expect.poll(titles).toEqual(['Amazing Grace', 'A Mighty Fortress']);
    await screenshot(page, `songs-search-${uiTheme}`);
  });
});
