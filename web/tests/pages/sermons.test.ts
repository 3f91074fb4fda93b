import { beforeEach, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { screenshot, ScriptedChannel, useDesktopPages, type StaticServer } from './harness';
import { operatorPage, type OpenOptions } from './operatorPage';

const t = useDesktopPages({ width: 1440, height: 900 });
let site: StaticServer;
let page: Page;
let channel: ScriptedChannel;
beforeEach(() => {
  ({ site, page, channel } = t);
});

const op = () => operatorPage(page, site, channel);
const commands = () => op().commands();
const clearCommands = () => op().clearCommands();
const button = (name: string) => op().button(name);
const toastTexts = () => op().toastTexts();
const sent = (cmd: string) => commands().then((c) => c.filter((x) => x.cmd === cmd).map((x) => x.args));

const folder = (id: string, name: string, parentId: string | null) => ({ id, name, parentId, createdAt: '2026-01-01T00:00:00Z' });
// Advent › Week 1 › Morning is three deep; Lent sits beside Advent.
const FOLDERS = [folder('f-a', 'Advent', null), folder('f-b', 'Week 1', 'f-a'), folder('f-c', 'Morning', 'f-b'), folder('f-d', 'Lent', null)];
const sermon = (id: string, title: string, folderId: string | null) => ({ id, title, folderId, updatedAt: '2026-01-01T00:00:00Z' });
const SERMONS = [sermon('s-1', 'Grace that finds us', null), sermon('s-2', 'Hope in the <b>dark</b>', null)];

const panel = () => page.locator('[data-cr-panel="Sermons"]');
const folderRow = (name: string) => panel().locator('[data-cr-folder]', { hasText: name });
const sermonRow = (title: string) => panel().locator('[data-cr-sermon]', { hasText: title }).locator('.sm-sermon-main');
const crumb = (folderId: string | null) => panel().locator(`[data-cr-crumb="${folderId ?? ''}"]`);
const editor = () => page.locator('[data-cr-overlay="Sermon editor"]');
const confirmBox = () => page.locator('[data-cr-confirm]');

async function openSermons(o: OpenOptions = {}) {
  await op().open({
    ...o,
    replies: { 'sermonFolders:list': JSON.stringify(FOLDERS), 'presentations:listSermons': JSON.stringify(SERMONS), ...o.replies },
  });
  await button('Sermons').click();
  await panel().waitFor();
  await expect.poll(() => panel().locator('[data-cr-sermon]').count()).toBeGreaterThan(0);
}

// Presses on the first locator, moves in small steps and releases on the second
// (or at the given offset from where it pressed).
async function drag(from: Locator, to: Locator | { dx: number; dy: number }, hold?: (p: Page) => Promise<void>) {
  const a = (await from.boundingBox())!;
  const start = { x: a.x + 24, y: a.y + a.height / 2 };
  let end = { x: start.x, y: start.y };
  if ('dx' in to) end = { x: start.x + to.dx, y: start.y + to.dy };
  else {
    const b = (await to.boundingBox())!;
    end = { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  }
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 12 });
  if (hold) await hold(page);
  await page.mouse.up();
}

describe('sermon library', () => {
  it('walks the folder tree: breadcrumbs, "New folder" only above depth 3, lists per folder, search over all', async () => {
    await openSermons();
    expect(await sent('presentations:listSermons')).toEqual([{ folderId: null }]);
    expect(await panel().locator('[data-cr-folder]').allTextContents()).toEqual(['Advent', 'Lent']);
    expect(await panel().locator('[data-cr-sermon]').allTextContents()).toEqual(['Grace that finds us', 'Hope in the <b>dark</b>']);
    expect(await crumb(null).textContent()).toBe(' Sermons');
    expect(await button('New folder').count()).toBe(1);
    expect(await sermonRow('Grace').getAttribute('title')).toBe('Drag onto a folder to file it · double-click to add to schedule · single-click to edit');
    await screenshot(page, 'sermons-panel');

    await folderRow('Advent').getByText('Advent').click();
    await folderRow('Week 1').getByText('Week 1').click();
    expect(await button('New folder').count()).toBe(1);
    await folderRow('Morning').getByText('Morning').click();
    await expect.poll(() => panel().locator('.sm-crumbs').textContent()).toBe(' Sermons›Advent›Week 1›Morning');
    expect(await button('New folder').count()).toBe(0);
    expect(await button('New sermon').count()).toBe(1);
    // Only the current crumb is not in the accent colour.
    const colours = await panel().locator('.sm-crumb').evaluateAll((els) => els.map((e) => getComputedStyle(e).color));
    expect(colours.slice(0, 3)).toEqual(['rgb(79, 140, 255)', 'rgb(79, 140, 255)', 'rgb(79, 140, 255)']);
    expect(colours[3]).toBe('rgb(139, 147, 167)');
    expect((await sent('presentations:listSermons')).map((a) => a.folderId)).toEqual([null, 'f-a', 'f-b', 'f-c']);

    await clearCommands();
    await button('New sermon').click();
    await editor().waitFor();
    expect(await editor().getByRole('heading').textContent()).toBe('New sermon slides');
    await page.keyboard.press('Escape');
    await expect.poll(() => editor().count()).toBe(0);

    await page.getByPlaceholder('Search all sermons…').pressSequentially('zz');
    await expect.poll(() => sent('presentations:searchSermons')).toEqual([{ query: 'z' }, { query: 'zz' }]);
    expect(await panel().locator('.sm-crumbs').count()).toBe(0);
    expect(await panel().locator('[data-cr-folder]').count()).toBe(0);

    await page.getByPlaceholder('Search all sermons…').fill('');
    await crumb('f-a').click();
    expect(await button('New folder').count()).toBe(1);
    await expect.poll(() => sent('presentations:listSermons').then((l) => l.at(-1))).toEqual({ folderId: 'f-a' });
  });

  it('says when a folder is empty and when nothing matches', async () => {
    await op().open({ replies: { 'sermonFolders:list': '[]', 'presentations:listSermons': '[]', 'presentations:searchSermons': '[]' } });
    await button('Sermons').click();
    await expect.poll(() => panel().locator('.op-empty').textContent()).toBe('Empty — add a sermon or a folder below.');
    await page.getByPlaceholder('Search all sermons…').fill(' Psalm 23 ');
    await expect.poll(() => panel().locator('.op-empty').textContent()).toBe('No sermons match “ Psalm 23 ”.');
  });

  it('creates folders from a trimmed name, nothing from blanks or Escape, and shows the refusals', async () => {
    await openSermons({
      replies: { 'sermonFolders:create': '"f-new"' },
      errors: { 'sermonFolders:delete': 'Error: Folder still has sermons in it', 'sermonFolders:rename': 'Error: database is locked' },
    });
    await clearCommands();
    const nameBox = page.getByPlaceholder('Folder name…');

    await button('New folder').click();
    expect(await nameBox.evaluate((e) => e === document.activeElement)).toBe(true);
    await nameBox.fill('   ');
    await nameBox.press('Enter');
    await expect.poll(() => nameBox.count()).toBe(0);
    await button('New folder').click();
    await nameBox.fill('Easter');
    await nameBox.press('Escape');
    expect(await nameBox.count()).toBe(0);
    expect(await sent('sermonFolders:create')).toEqual([]);

    await button('New folder').click();
    await nameBox.fill('  Easter  ');
    await nameBox.press('Enter');
    await expect.poll(() => nameBox.count()).toBe(0);
    expect(await sent('sermonFolders:create')).toEqual([{ input: { name: 'Easter', parentId: null } }]);
    await expect.poll(() => sent('sermonFolders:list').then((l) => l.length)).toBe(1);

    // The back end's refusal of a folder with sermons shows in the folder error line.
    await folderRow('Lent').getByRole('button', { name: 'Delete' }).click();
    expect(await confirmBox().textContent()).toContain('Delete this folder? It must be empty.');
    await confirmBox().getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => panel().locator('.sm-error').textContent()).toBe('Folder still has sermons in it');
    expect(await sent('sermonFolders:delete')).toEqual([{ id: 'f-d' }]);

    // A failed rename says so; a rename to blanks sends nothing.
    await folderRow('Lent').getByRole('button', { name: 'Rename' }).click();
    const renameBox = panel().getByLabel('Folder name');
    expect(await renameBox.inputValue()).toBe('Lent');
    await renameBox.fill('   ');
    await renameBox.press('Enter');
    await folderRow('Lent').getByRole('button', { name: 'Rename' }).click();
    await renameBox.fill(' Lent 2026 ');
    await renameBox.blur();
    await expect.poll(toastTexts).toEqual(['database is locked']);
    expect(await sent('sermonFolders:rename')).toEqual([{ id: 'f-d', name: 'Lent 2026' }]);
    expect(await folderRow('Lent').textContent()).toBe('Lent');
  });

  it('opens a sermon 250 ms after a click; a double click adds it to the schedule and opens nothing', async () => {
    await openSermons({ clock: true });
    await clearCommands();
    await sermonRow('Grace').click();
    await page.clock.runFor(249);
    expect(await editor().count()).toBe(0);
    await page.clock.runFor(2);
    await expect.poll(() => editor().count()).toBe(1);
    expect(await sent('presentations:get')).toEqual([{ id: 's-1' }]);
    await page.keyboard.press('Escape');
    await expect.poll(() => editor().count()).toBe(0);

    await clearCommands();
    await sermonRow('Grace').dblclick();
    await page.clock.runFor(1000);
    expect(await editor().count()).toBe(0);
    expect(await sent('schedule:addPresentation')).toEqual([{ presentationId: 's-1' }]);
  });

  it('deletes a sermon after asking, with its title in the question', async () => {
    await openSermons();
    const row = panel().locator('[data-cr-sermon="s-2"]');
    const trash = row.getByRole('button', { name: 'Delete Hope in the <b>dark</b>' });
    expect(await trash.isVisible()).toBe(false);
    await row.hover();
    expect(await trash.getAttribute('title')).toBe('Delete sermon');
    await clearCommands();
    await trash.click();
    expect(await confirmBox().textContent()).toContain(
      'Delete “Hope in the <b>dark</b>”? It will be removed from the library and any schedule. This cannot be undone.',
    );
    await confirmBox().getByRole('button', { name: 'Delete' }).click();
    await expect.poll(toastTexts).toEqual(['Sermon deleted']);
    expect(await sent('presentations:delete')).toEqual([{ id: 's-2' }]);
    await expect.poll(() => sent('presentations:listSermons').then((l) => l.length)).toBe(1);
  });
});

describe('filing sermons by dragging', () => {
  it('a drag past 6 px onto a folder row moves the sermon, with a chip and outlined targets on the way', async () => {
    await openSermons();
    await clearCommands();
    await drag(sermonRow('Grace'), folderRow('Lent'), async () => {
      await page.locator('[data-cr-sermon-chip]').waitFor();
      expect(await page.locator('[data-cr-sermon-chip]').textContent()).toBe('Grace that finds us');
      const styles = await folderRow('').evaluateAll((els) => els.map((e) => [e.textContent, getComputedStyle(e).borderStyle, getComputedStyle(e).backgroundColor]));
      expect(styles).toEqual([
        ['Advent', 'dashed', 'rgba(79, 140, 255, 0.06)'],
        ['Lent', 'solid', 'rgba(79, 140, 255, 0.15)'],
      ]);
      // The top level is the current folder: no target.
      expect(await crumb(null).evaluate((e) => getComputedStyle(e).borderStyle)).not.toBe('dashed');
      expect(await panel().locator('[data-cr-sermon="s-1"]').evaluate((e) => getComputedStyle(e).opacity)).toBe('0.4');
      await screenshot(page, 'sermons-drag');
    });
    await expect.poll(() => sent('presentations:moveToFolder')).toEqual([{ id: 's-1', folderId: 'f-d' }]);
    await expect.poll(toastTexts).toEqual(['Sermon moved']);
    await expect.poll(() => sent('presentations:listSermons').then((l) => l.length)).toBe(1);
    expect(await page.locator('[data-cr-sermon-chip]').count()).toBe(0);
    expect(await editor().count()).toBe(0);
  });

  it('inside a folder: onto the top crumb moves it up; onto the current crumb does nothing; 4 px is a click', async () => {
    await openSermons({ replies: { 'presentations:listSermons': JSON.stringify([sermon('s-9', 'Advent hope', 'f-a')]) } });
    await folderRow('Advent').getByText('Advent').click();
    await crumb('f-a').waitFor();
    await clearCommands();

    await drag(sermonRow('Advent hope'), crumb('f-a'));
    await drag(sermonRow('Advent hope'), { dx: 0, dy: 300 });
    await page.waitForTimeout(300);
    expect(await sent('presentations:moveToFolder')).toEqual([]);
    expect(await editor().count()).toBe(0);

    await drag(sermonRow('Advent hope'), crumb(null));
    await expect.poll(() => sent('presentations:moveToFolder')).toEqual([{ id: 's-9', folderId: null }]);
    await expect.poll(toastTexts).toEqual(['Sermon moved']);

    await clearCommands();
    await drag(sermonRow('Advent hope'), { dx: 4, dy: 0 });
    await expect.poll(() => editor().count()).toBe(1);
    expect(await sent('presentations:get')).toEqual([{ id: 's-9' }]);
    expect(await sent('presentations:moveToFolder')).toEqual([]);
  });

  it('says when the move fails', async () => {
    await openSermons({ errors: { 'presentations:moveToFolder': 'Error: ' } });
    await drag(sermonRow('Grace'), folderRow('Advent'));
    await expect.poll(toastTexts).toEqual(['Could not move the sermon']);
  });
});
