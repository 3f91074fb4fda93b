import { beforeEach, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { screenshot, THEME } from './harness';
import { holdCalls, useOperatorPage, type OpenOptions } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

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
    await expect.poll(() => panel().locator('.sm-crumbs').textContent()).toBe(' Sermons›Advent');
    expect(await panel().locator('[data-cr-folder]').allTextContents()).toEqual(['Week 1']);
  });

  it("shows a folder's sermons only once its own answer is in, and says when the list fails", async () => {
    await openSermons();
    const list = await holdCalls(page, 'presentations:listSermons');
    await folderRow('Advent').getByText('Advent').click();
    await expect.poll(() => list.args()).toEqual([{ folderId: 'f-a' }]);
    // The top level's sermons are not shown under Advent while its answer is pending.
    expect(await panel().locator('[data-cr-sermon]').count()).toBe(0);
    expect(await panel().locator('.op-empty').textContent()).toBe('Loading…');
    await list.reply(0, { ok: true, value: [sermon('s-9', 'Advent hope', 'f-a')] });
    await expect.poll(() => panel().locator('[data-cr-sermon]').allTextContents()).toEqual(['Advent hope']);

    await folderRow('Week 1').getByText('Week 1').click();
    await expect.poll(() => list.args().then((a) => a.length)).toBe(2);
    await list.reply(1, { ok: false, error: 'Error: database is locked' });
    await expect.poll(() => panel().locator('.sm-error').textContent()).toBe('Could not load the sermons: database is locked');
    expect(await panel().locator('[data-cr-sermon]').count()).toBe(0);
    await screenshot(page, 'sermons-panel-failed');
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
    await openSermons({ settings: { uiTheme: 'light' } });
    const row = panel().locator('[data-cr-sermon="s-2"]');
    const trash = row.getByRole('button', { name: 'Delete Hope in the <b>dark</b>' });
    expect(await trash.isVisible()).toBe(false);
    await row.hover();
    expect(await trash.getAttribute('title')).toBe('Delete sermon');
    await screenshot(page, 'sermons-panel-light');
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
    await openSermons({ clock: true, replies: { 'presentations:listSermons': JSON.stringify([sermon('s-9', 'Advent hope', 'f-a')]) } });
    await folderRow('Advent').getByText('Advent').click();
    await crumb('f-a').waitFor();
    await clearCommands();

    await drag(sermonRow('Advent hope'), crumb('f-a'));
    await drag(sermonRow('Advent hope'), { dx: 0, dy: 300 });
    // Past the click delay: neither drag counted as a click.
    await page.clock.runFor(1000);
    expect(await sent('presentations:moveToFolder')).toEqual([]);
    expect(await editor().count()).toBe(0);

    await drag(sermonRow('Advent hope'), crumb(null));
    await expect.poll(() => sent('presentations:moveToFolder')).toEqual([{ id: 's-9', folderId: null }]);
    await expect.poll(toastTexts).toEqual(['Sermon moved']);

    // A finished drag swallows clicks for a moment (timed, so the paused clock moves on).
    await page.clock.runFor(100);
    await clearCommands();
    await drag(sermonRow('Advent hope'), { dx: 4, dy: 0 });
    await page.clock.runFor(300);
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

describe('sermon library of thousands', () => {
  const MANY = Array.from({ length: 2000 }, (_, i) => sermon(`m-${i}`, `Sermon ${String(i).padStart(4, '0')}`, 'f-a'));
  const list = () => panel().locator('.op-rail-list');
  const inPage = () => panel().locator('[data-cr-sermon]').evaluateAll((els) => els.map((e) => (e as HTMLElement).dataset.crSermon));
  // Scrolls the list so that sermon `index` is about in its middle.
  const scrollToSermon = async (index: number) => {
    await list().evaluate((e, i) => {
      const rows = e.querySelector<HTMLElement>('[data-cr-rows]')!;
      e.scrollTop = rows.offsetTop + (rows.scrollHeight / 2000) * i - e.clientHeight / 2;
    }, index);
    await expect.poll(inPage).toContain(`m-${index}`);
  };
  const openMany = (o: OpenOptions = {}) => openSermons({ ...o, replies: { 'presentations:listSermons': JSON.stringify(MANY) } });

  it('keeps only the sermons in view in the page, below the folders', async () => {
    await openMany();
    expect(await panel().locator('[data-cr-folder]').allTextContents()).toEqual(['Advent', 'Lent']);
    expect((await inPage()).length).toBeLessThan(60);
    await scrollToSermon(1700);
    const shown = await inPage();
    expect(shown.length).toBeLessThan(60);
    expect(shown).not.toContain('m-0');
    expect(await panel().locator('[data-cr-sermon="m-1700"]').textContent()).toBe('Sermon 1700');
  });

  it('a click, a double click and a drag on a sermon far down act on that sermon', async () => {
    await openMany({ clock: true });
    await folderRow('Advent').getByText('Advent').click();
    await crumb('f-a').waitFor();
    await scrollToSermon(1500);
    await clearCommands();
    const row = (i: number) => panel().locator(`[data-cr-sermon="m-${i}"] .sm-sermon-main`);

    await row(1501).dblclick();
    await page.clock.runFor(1000);
    expect(await sent('schedule:addPresentation')).toEqual([{ presentationId: 'm-1501' }]);
    expect(await editor().count()).toBe(0);

    // A pause over the target, as a hand makes, lets a busy page catch up with the pointer.
    await drag(row(1499), crumb(null), (p) => p.clock.runFor(50));
    await expect.poll(() => sent('presentations:moveToFolder')).toEqual([{ id: 'm-1499', folderId: null }]);

    await page.clock.runFor(100);
    await row(1500).click();
    await page.clock.runFor(300);
    await expect.poll(() => editor().count()).toBe(1);
    expect(await sent('presentations:get')).toEqual([{ id: 'm-1500' }]);
  });

  it.each(['dark', 'light'])('looks, scrolled down (%s)', async (uiTheme) => {
    await openMany({ settings: { uiTheme } });
    await scrollToSermon(1234);
    await screenshot(page, `sermons-library-${uiTheme}`);
  });
});

describe('sermon editor', () => {
  const THEMES = JSON.stringify([THEME]);
  const inEditor = (name: string) => editor().getByRole('button', { name, exact: true });
  const previews = () => editor().locator('[data-cr-preview]').allInnerTexts();

  it('writes a new sermon in text mode, files it in the open folder and adds it to the schedule', async () => {
    await openSermons({ replies: { 'themes:list': THEMES, 'presentations:saveSermon': '"s-new"' } });
    await folderRow('Advent').getByText('Advent').click();
    await crumb('f-a').waitFor();
    await button('New sermon').click();
    await editor().waitFor();
    expect(await inEditor('Text').getAttribute('aria-pressed')).toBe('true');
    expect(await inEditor('Text').evaluate((e) => [getComputedStyle(e).backgroundColor, getComputedStyle(e).color])).toEqual(['rgb(79, 140, 255)', 'rgb(255, 255, 255)']);
    expect(await editor().getByRole('option').allTextContents()).toEqual(['— App default —', 'Worship Dawn']);
    expect(await editor().getByLabel('Content').getAttribute('placeholder')).toBe(
      'New Beginning: Genesis 1:1\n\n1. God created the heavens and the earth\n2. The earth was formless and empty\n\n(a blank line above starts the next slide)',
    );
    expect(await editor().locator('[data-cr-slide-count]').textContent()).toBe('1 slide · switch to Slides for per-slide speaker notes');
    expect(await previews()).toEqual(['Slide 1\n(empty)']);

    await editor().getByLabel('Title').fill('   ');
    expect(await inEditor('Save sermon slides').isDisabled()).toBe(true);
    await editor().getByLabel('Title').fill('Advent hope ');
    await editor().getByLabel('Theme').selectOption('th-worship');
    await editor().getByLabel('Content').fill(' Hope <i>comes</i>\n  \nPeace\n  on earth');
    expect(await editor().locator('[data-cr-slide-count]').textContent()).toBe('2 slides · switch to Slides for per-slide speaker notes');
    expect(await previews()).toEqual(['Slide 1\n Hope <i>comes</i>', 'Slide 2\nPeace\n  on earth']);
    await screenshot(page, 'sermon-editor-text');

    await clearCommands();
    await inEditor('Save sermon slides').click();
    await expect.poll(() => editor().count()).toBe(0);
    expect(await commands()).toEqual([
      {
        cmd: 'presentations:saveSermon',
        args: { input: { title: 'Advent hope ', themeId: 'th-worship', folderId: 'f-a', slides: [{ lines: [' Hope <i>comes</i>'] }, { lines: ['Peace', '  on earth'] }] } },
      },
      { cmd: 'presentations:listSermons', args: { folderId: 'f-a' } },
      { cmd: 'schedule:addPresentation', args: { presentationId: 's-new' } },
    ]);
  });

  it('keeps the id of a new sermon whose addition to the schedule failed: a second Save updates it', async () => {
    await openSermons({ replies: { 'presentations:saveSermon': '"s-new"' }, errors: { 'schedule:addPresentation': 'Error: no schedule is open' } });
    await button('New sermon').click();
    await editor().getByLabel('Title').fill('Once');
    await editor().getByLabel('Content').fill('only slide');
    await clearCommands();
    await inEditor('Save sermon slides').click();
    await expect.poll(toastTexts).toEqual(['no schedule is open']);
    await inEditor('Save sermon slides').click();
    await expect.poll(() => sent('schedule:addPresentation').then((l) => l.length)).toBe(2);
    expect(await editor().count()).toBe(1);
    expect(await editor().getByRole('heading').textContent()).toBe('New sermon slides');
    const slides = [{ lines: ['only slide'] }];
    expect(await sent('presentations:saveSermon')).toEqual([
      { input: { title: 'Once', themeId: null, folderId: null, slides } },
      { input: { id: 's-new', title: 'Once', themeId: null, folderId: null, slides } },
    ]);
  });

  it('opens a sermon with notes in slides mode; going to text asks first and then saves without notes', async () => {
    const payload = JSON.stringify({ slides: [{ lines: ['Welcome'], notes: null }, { lines: ['Point one', 'Point two'], notes: 'Tell the story <b>here</b>' }] });
    const stored = { id: 's-1', type: 'sermon', title: 'Grace', themeId: null, folderId: 'f-a', payload, createdAt: '', updatedAt: '' };
    await openSermons({ settings: { uiTheme: 'light' }, replies: { 'presentations:get': JSON.stringify(stored), 'presentations:saveSermon': '"s-1"' } });
    await sermonRow('Grace').click();
    await editor().locator('[data-cr-slide-card]').first().waitFor();
    expect(await editor().getByRole('heading').textContent()).toBe('Edit sermon slides');
    expect(await inEditor('Slides').getAttribute('aria-pressed')).toBe('true');
    expect(await editor().getByLabel('Slide 2 notes').inputValue()).toBe('Tell the story <b>here</b>');
    expect(await previews()).toEqual(['Slide 1\nWelcome', 'Slide 2\nPoint one\nPoint two\nTell the story <b>here</b>']);
    expect(await editor().locator('.sme-preview-notes').evaluate((e) => getComputedStyle(e).fontStyle)).toBe('italic');
    await screenshot(page, 'sermon-editor-slides-light');

    // Adding and removing slides; "Remove" is off while one is left.
    await inEditor('Add slide').click();
    expect(await editor().locator('[data-cr-slide-card]').count()).toBe(3);
    await editor().locator('[data-cr-slide-card="3"]').getByRole('button', { name: 'Remove' }).click();
    expect(await editor().getByRole('button', { name: 'Remove' }).evaluateAll((els) => els.map((e) => (e as HTMLButtonElement).disabled))).toEqual([false, false]);

    await inEditor('Text').click();
    expect(await confirmBox().textContent()).toBe(
      'Switch to text modeText mode can’t show speaker notes — switching will drop the notes on this sermon. Continue?CancelSwitch & drop notes',
    );
    await confirmBox().getByRole('button', { name: 'Cancel' }).click();
    expect(await inEditor('Slides').getAttribute('aria-pressed')).toBe('true');
    expect(await editor().getByLabel('Slide 2 notes').inputValue()).toBe('Tell the story <b>here</b>');

    await inEditor('Text').click();
    await confirmBox().getByRole('button', { name: 'Switch & drop notes' }).click();
    expect(await editor().getByLabel('Content').inputValue()).toBe('Welcome\n\nPoint one\nPoint two');
    await clearCommands();
    await inEditor('Save sermon slides').click();
    await expect.poll(() => editor().count()).toBe(0);
    expect(await commands().then((c) => c.slice(0, 2))).toEqual([
      { cmd: 'presentations:saveSermon', args: { input: { id: 's-1', title: 'Grace', themeId: null, slides: [{ lines: ['Welcome'] }, { lines: ['Point one', 'Point two'] }] } } },
      { cmd: 'presentations:listSermons', args: { folderId: null } },
    ]);
  });

  it('reads a payload that is not JSON as empty; closes at once without changes and asks with them', async () => {
    const stored = { id: 's-1', type: 'sermon', title: 'Broken', themeId: 'th-worship', folderId: null, payload: '{oops', createdAt: '', updatedAt: '' };
    await openSermons({ replies: { 'presentations:get': JSON.stringify(stored), 'themes:list': THEMES } });
    await sermonRow('Grace').click();
    await expect.poll(() => editor().getByLabel('Title').inputValue()).toBe('Broken');
    expect(await editor().getByLabel('Theme').inputValue()).toBe('th-worship');
    expect(await editor().getByLabel('Content').inputValue()).toBe('');
    expect(await inEditor('Text').getAttribute('aria-pressed')).toBe('true');
    // Switching modes alone changes nothing that would be saved.
    await inEditor('Slides').click();
    await page.keyboard.press('Escape');
    await expect.poll(() => editor().count()).toBe(0);

    await sermonRow('Grace').click();
    await expect.poll(() => editor().getByLabel('Title').inputValue()).toBe('Broken');
    await editor().getByLabel('Content').fill('new words');
    // A click on the dimmed page around it neither closes it nor asks.
    await page.mouse.click(8, 8);
    expect(await confirmBox().count()).toBe(0);
    expect(await editor().getByLabel('Content').inputValue()).toBe('new words');
    for (const close of [() => page.keyboard.press('Escape'), () => inEditor('Cancel').click(), () => inEditor('Close').click()]) {
      await close();
      expect(await page.getByRole('alertdialog').getAttribute('aria-label')).toBe('Discard changes');
      await confirmBox().getByRole('button', { name: 'Cancel' }).click();
      expect(await editor().getByLabel('Content').inputValue()).toBe('new words');
    }
    await inEditor('Close').click();
    await confirmBox().getByRole('button', { name: 'Discard' }).click();
    await expect.poll(() => editor().count()).toBe(0);
  });
});

describe('sermon editor: opening', () => {
  const stored = { id: 's-1', type: 'sermon', title: 'Grace', themeId: null, folderId: null, payload: JSON.stringify({ slides: [{ lines: ['Welcome'] }] }), createdAt: '', updatedAt: '' };
  const status = () => editor().locator('[data-cr-editor-status]');
  const save = () => editor().getByRole('button', { name: 'Save sermon slides', exact: true });

  async function openHeld(o: OpenOptions = {}) {
    await openSermons(o);
    const get = await holdCalls(page, 'presentations:get');
    await sermonRow('Grace').click();
    await expect.poll(() => get.args()).toEqual([{ id: 's-1' }]);
    return get;
  }

  it.each(['dark', 'light'])('says it is loading with nothing editable and Save off, then opens the stored sermon (%s)', async (theme) => {
    const get = await openHeld({ settings: { uiTheme: theme } });
    expect(await status().textContent()).toBe('Loading the sermon…');
    expect(await editor().getByLabel('Title').isEditable()).toBe(false);
    await editor().getByLabel('Content').click({ force: true });
    await page.keyboard.type('typed early');
    expect(await save().isDisabled()).toBe(true);
    await screenshot(page, `sermon-editor-loading-${theme}`);
    await get.reply(0, { ok: true, value: stored });
    await expect.poll(() => editor().getByLabel('Title').inputValue()).toBe('Grace');
    expect(await editor().getByLabel('Content').inputValue()).toBe('Welcome');
    expect(await save().isDisabled()).toBe(false);
    expect(await status().count()).toBe(0);
    await screenshot(page, `sermon-editor-loaded-${theme}`);
  });

  it.each([
    ['fails', { ok: false, error: 'Error: database is locked' }, 'Could not open the sermon: database is locked'],
    ['answers nothing', { ok: true, value: null }, 'Could not open the sermon: it is no longer in the library.'],
  ])('when the load %s: says so, with no Save and no fields; closes without asking', async (name, envelope, text) => {
    const get = await openHeld({ settings: { uiTheme: name === 'fails' ? 'light' : 'dark' } });
    await get.reply(0, envelope);
    await expect.poll(() => status().textContent()).toBe(`${text}Try again`);
    expect(await editor().getByRole('button').allTextContents()).toEqual(['', 'Try again', 'Cancel']);
    expect(await editor().getByLabel('Title').count()).toBe(0);
    await screenshot(page, `sermon-editor-failed-${name === 'fails' ? 'light' : 'dark'}`);
    await page.keyboard.press('Escape');
    await expect.poll(() => editor().count()).toBe(0);
    expect(await sent('presentations:saveSermon')).toEqual([]);
  });

  it('a click on a sermon then "New sermon" within the click delay opens a new sermon, which saves only itself', async () => {
    await openSermons({ clock: true, replies: { 'presentations:saveSermon': '"s-new"' } });
    await clearCommands();
    await sermonRow('Grace').click();
    await page.clock.runFor(100);
    await button('New sermon').click();
    await editor().waitFor();
    await page.clock.runFor(1000);
    expect(await editor().getByRole('heading').textContent()).toBe('New sermon slides');
    expect(await sent('presentations:get')).toEqual([]);
    await editor().getByLabel('Title').fill('Fresh');
    await editor().getByLabel('Content').fill('words');
    await save().click();
    await expect.poll(() => editor().count()).toBe(0);
    expect(await sent('presentations:saveSermon')).toEqual([{ input: { title: 'Fresh', themeId: null, folderId: null, slides: [{ lines: ['words'] }] } }]);
    expect(await sent('schedule:addPresentation')).toEqual([{ presentationId: 's-new' }]);
  });

  it('a double click on Save stores one sermon', async () => {
    await openSermons();
    await button('New sermon').click();
    await editor().getByLabel('Title').fill('Once');
    const saves = await holdCalls(page, 'presentations:saveSermon');
    await save().dblclick();
    await expect.poll(() => saves.args().then((a) => a.length)).toBe(1);
    expect(await save().isDisabled()).toBe(true);
    await saves.reply(0, { ok: true, value: 's-new' });
    await expect.poll(() => editor().count()).toBe(0);
    expect(await saves.args()).toHaveLength(1);
  });
});

describe('announcement editor', () => {
  const announceEditor = () => page.locator('[data-cr-overlay="Announcement editor"]');
  const field = (label: string) => announceEditor().getByLabel(label, { exact: true });
  const openMenu = async () => {
    await page.locator('.op-announce .op-tb-button').click();
    await page.locator('[data-cr-announce-menu]').waitFor();
  };

  it('saves trimmed messages with all three timings raised to their least; the menu then starts it', async () => {
    await op().open({ replies: { 'presentations:saveAnnouncement': '"a-new"' }, errors: { 'controller:setBanner': 'Error: the output window is closed' } });
    await openMenu();
    await button('New announcement').click();
    await announceEditor().waitFor();
    expect(await announceEditor().getByRole('heading').textContent()).toBe('New announcement');
    expect(await field('Name').getAttribute('placeholder')).toBe('e.g. Sunday notices');
    expect(await field('Messages (one per line)').getAttribute('placeholder')).toBe('Youth group meets Tuesday 7pm\nPotluck this Sunday after service');
    expect(await announceEditor().locator('[data-cr-announcement-preview]').textContent()).toBe('Your message here');
    const save = announceEditor().getByRole('button', { name: 'Save', exact: true });
    expect(await save.isDisabled()).toBe(true);

    await field('Name').fill('Notices');
    await field('Messages (one per line)').fill(' hi \n\n there');
    const preview = announceEditor().locator('[data-cr-announcement-preview]');
    expect(await preview.textContent()).toBe('hi');
    expect(await preview.evaluate((e) => [getComputedStyle(e).backgroundColor, getComputedStyle(e).color])).toEqual(['rgb(17, 22, 34)', 'rgb(255, 255, 255)']);
    await field('Every (seconds)').fill('');
    expect(await field('Every (seconds)').inputValue()).toBe('');
    expect(await field('Stays up (seconds)').inputValue()).toBe('6');
    await screenshot(page, 'announcement-editor');

    await clearCommands();
    await save.click();
    await expect.poll(() => announceEditor().count()).toBe(0);
    await expect.poll(toastTexts).toEqual(['the output window is closed']);
    expect((await commands()).filter((c) => c.cmd !== 'presentations:listAnnouncements')).toEqual([
      {
        cmd: 'presentations:saveAnnouncement',
        args: {
          input: {
            title: 'Notices', messages: ['hi', 'there'], position: 'bottom', bgColor: '#111622', textColor: '#ffffff', mode: 'interval',
            intervalSeconds: 1, visibleSeconds: 6, marqueeSeconds: 14,
          },
        },
      },
      { cmd: 'controller:setBanner', args: { presentationId: 'a-new' } },
    ]);
  });

  it('opens a stored announcement whose payload is not JSON with its title and every default; a marquee of 2 s is saved as 3', async () => {
    const stored = { id: 'a1', type: 'announcement', title: 'Welcome', themeId: null, folderId: null, payload: 'nope', createdAt: '', updatedAt: '' };
    await op().open({
      replies: {
        'presentations:listAnnouncements': JSON.stringify([{ id: 'a1', title: 'Welcome' }]),
        'presentations:get': JSON.stringify(stored),
        'presentations:saveAnnouncement': '"a1"',
      },
    });
    await openMenu();
    await page.locator('[data-cr-announce-menu]').getByRole('button', { name: 'Edit' }).click();
    await expect.poll(() => field('Name').inputValue()).toBe('Welcome');
    expect(await announceEditor().getByRole('heading').textContent()).toBe('Edit announcement');
    expect(await field('Messages (one per line)').inputValue()).toBe('');
    expect(await field('Position').inputValue()).toBe('bottom');
    expect(await announceEditor().getByLabel('Repeating toast').isChecked()).toBe(true);

    await field('Messages (one per line)').fill('Coffee after the service');
    await field('Position').selectOption('top');
    await announceEditor().getByLabel('Persistent marquee').check();
    expect(await field('Every (seconds)').count()).toBe(0);
    await field('Scroll speed (seconds per pass)').fill('2');
    await clearCommands();
    await announceEditor().getByRole('button', { name: 'Save', exact: true }).click();
    await expect.poll(() => sent('presentations:saveAnnouncement')).toEqual([
      {
        input: {
          id: 'a1', title: 'Welcome', messages: ['Coffee after the service'], position: 'top', bgColor: '#111622', textColor: '#ffffff',
          mode: 'marquee', intervalSeconds: 30, visibleSeconds: 6, marqueeSeconds: 3,
        },
      },
    ]);
  });

  it('stays open with what was typed when the save fails', async () => {
    await op().open({ errors: { 'presentations:saveAnnouncement': 'Error: ' } });
    await openMenu();
    await button('New announcement').click();
    await field('Name').fill('Notices');
    await field('Messages (one per line)').fill('hello');
    await announceEditor().getByRole('button', { name: 'Save', exact: true }).click();
    await expect.poll(toastTexts).toEqual(['Could not save the announcement']);
    expect(await field('Messages (one per line)').inputValue()).toBe('hello');
    expect(await sent('controller:setBanner')).toEqual([]);
  });

  describe('opening a stored one', () => {
    const status = () => announceEditor().locator('[data-cr-editor-status]');
    const save = () => announceEditor().getByRole('button', { name: 'Save', exact: true });
    async function openHeld(theme: string) {
      await op().open({ settings: { uiTheme: theme }, replies: { 'presentations:listAnnouncements': JSON.stringify([{ id: 'a1', title: 'Welcome' }]) } });
      await openMenu();
      const get = await holdCalls(page, 'presentations:get');
      await page.locator('[data-cr-announce-menu]').getByRole('button', { name: 'Edit' }).click();
      await expect.poll(() => get.args()).toEqual([{ id: 'a1' }]);
      return get;
    }

    it.each(['dark', 'light'])('says it is loading with nothing editable and Save off, then opens it (%s)', async (theme) => {
      const get = await openHeld(theme);
      expect(await status().textContent()).toBe('Loading the announcement…');
      expect(await field('Name').isEditable()).toBe(false);
      expect(await save().isDisabled()).toBe(true);
      await screenshot(page, `announcement-editor-loading-${theme}`);
      const payload = JSON.stringify({ messages: ['Coffee after the service'], position: 'top' });
      await get.reply(0, { ok: true, value: { id: 'a1', type: 'announcement', title: 'Welcome', themeId: null, folderId: null, payload, createdAt: '', updatedAt: '' } });
      await expect.poll(() => field('Name').inputValue()).toBe('Welcome');
      expect(await field('Messages (one per line)').inputValue()).toBe('Coffee after the service');
      expect(await save().isDisabled()).toBe(false);
      await screenshot(page, `announcement-editor-loaded-${theme}`);
    });

    it.each([
      ['fails', 'light', { ok: false, error: 'Error: ' }, 'Could not open the announcement.'],
      ['answers nothing', 'dark', { ok: true, value: null }, 'Could not open the announcement: it is no longer in the library.'],
    ])('when the load %s: says so, with no Save and no fields', async (_name, theme, envelope, text) => {
      const get = await openHeld(theme);
      await get.reply(0, envelope);
      await expect.poll(() => status().textContent()).toBe(`${text}Try again`);
      expect(await save().count()).toBe(0);
      expect(await field('Name').count()).toBe(0);
      await screenshot(page, `announcement-editor-failed-${theme}`);
      await announceEditor().getByRole('button', { name: 'Cancel', exact: true }).click();
      await expect.poll(() => announceEditor().count()).toBe(0);
      expect(await sent('presentations:saveAnnouncement')).toEqual([]);
    });
  });
});
