// Sermons and announcements on the real back end: the store files, finds and
// schedules what the panel and editors send, and the live state carries it to the
// operator's live panel, the stage page and the output page.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot } from './harness';
import { routeToHarness, useRealBackend } from './realBackend';

const t = useRealBackend();

const panel = () => t.page.locator('[data-cr-panel="Sermons"]');
const editor = () => t.page.locator('[data-cr-overlay="Sermon editor"]');
const button = (name: string) => t.page.getByRole('button', { name, exact: true });
const NOTE = 'Tell the lighthouse story';

// Another page of the program (stage or output) beside the operator page, on the
// same harness's live channel.
async function openViewer(file: string): Promise<Page> {
  const viewer = await t.page.context().newPage();
  await routeToHarness(viewer, t.cr.port);
  await viewer.goto(`${t.site.url}/${file}`);
  return viewer;
}

describe('sermons on the real back end', () => {
  it('files a new sermon in a new folder, finds it, schedules it, and shows its note to the operator and the stage only', async () => {
    await t.open();
    await button('Sermons').click();
    await button('New folder').click();
    await t.page.getByPlaceholder('Folder name…').fill('Advent 2026');
    await t.page.getByPlaceholder('Folder name…').press('Enter');
    await panel().locator('[data-cr-folder]', { hasText: 'Advent 2026' }).getByText('Advent 2026').click();
    await expect.poll(() => panel().locator('.sm-crumbs').textContent()).toBe(' Sermons›Advent 2026');
    const [folder] = await t.cr.command<Array<{ id: string; name: string }>>('sermonFolders:list', {});
    expect(folder.name).toBe('Advent 2026');

    await button('New sermon').click();
    await editor().getByLabel('Title').fill('Hope for the weary');
    await editor().getByRole('button', { name: 'Slides', exact: true }).click();
    await editor().getByLabel('Slide 1 text').fill('Welcome');
    await button('Add slide').click();
    await editor().getByLabel('Slide 2 text').fill('Point one\nPoint two');
    await editor().getByLabel('Slide 2 notes').fill(NOTE);
    await button('Add slide').click();
    await editor().getByLabel('Slide 3 text').fill('Amen');
    await button('Save sermon slides').click();
    await expect.poll(() => editor().count()).toBe(0);

    // Filed in the folder, listed there, and found by a search from the top level.
    await expect.poll(() => panel().locator('[data-cr-sermon]').allTextContents()).toEqual(['Hope for the weary']);
    const listed = await t.cr.command<Array<{ id: string; folderId: string }>>('presentations:listSermons', { folderId: folder.id });
    expect(listed.map((s) => s.folderId)).toEqual([folder.id]);
    const id = listed[0].id;
    const stored = await t.cr.command<{ payload: string }>('presentations:get', { id });
    expect(JSON.parse(stored.payload)).toEqual({
      slides: [
        { lines: ['Welcome'], notes: null },
        { lines: ['Point one', 'Point two'], notes: NOTE },
        { lines: ['Amen'], notes: null },
      ],
    });
    await panel().locator('[data-cr-crumb=""]').click();
    await expect.poll(() => panel().locator('[data-cr-sermon]').count()).toBe(0);
    await t.page.getByPlaceholder('Search all sermons…').fill('WEARY');
    await expect.poll(() => panel().locator('[data-cr-sermon]').allTextContents()).toEqual(['Hope for the weary']);

    // On the schedule: in the live state and on the operator's schedule.
    const scheduled = await t.live.waitFor((s) => s.schedule.some((r) => r.presentationId === id));
    const index = scheduled.schedule.findIndex((r) => r.presentationId === id);
    expect(scheduled.schedule[index]).toMatchObject({ type: 'sermon', title: 'Hope for the weary', slideCount: 3 });
    await expect.poll(() => t.page.locator('.op-schedule-area').textContent()).toContain('Hope for the weary');

    // Live on the slide with the note.
    const [stage, output] = [await openViewer('stage.html'), await openViewer('output.html')];
    await t.cr.command('controller:goLive', { itemIndex: index, slideIndex: 1 });
    const live = await t.live.waitFor((s) => s.activeItemIndex === index && s.currentSlideIndex === 1);
    expect(live.activeSlides[1]).toMatchObject({ lines: ['Point one', 'Point two'], notes: NOTE });
    await expect.poll(() => t.page.locator('.op-live-area').textContent()).toContain(NOTE);
    await expect.poll(() => stage.locator('body').textContent()).toContain(NOTE);
    await expect.poll(() => output.locator('body').textContent()).toContain('Point one');
    expect(await output.locator('body').textContent()).not.toContain(NOTE);
    await screenshot(t.page, 'sermons-real-live');
    await screenshot(stage, 'sermons-real-stage');
    await screenshot(output, 'sermons-real-output');
  });

  it('edits a stored sermon: each opening reads it afresh, and its save is stored and listed', async () => {
    const input = { title: 'Grace', themeId: null, slides: [{ lines: ['Welcome'] }] };
    const id = await t.cr.command<string>('presentations:saveSermon', { input });
    await t.open();
    await button('Sermons').click();
    const row = () => panel().locator(`[data-cr-sermon="${id}"]`);
    await row().locator('.sm-sermon-main').click();
    await expect.poll(() => editor().getByLabel('Title').inputValue()).toBe('Grace');
    await t.page.keyboard.press('Escape');
    await expect.poll(() => editor().count()).toBe(0);

    // Changed behind the window's back: the next opening shows the stored sermon as it is now.
    await t.cr.command('presentations:saveSermon', { input: { ...input, id, slides: [{ lines: ['Welcome'] }, { lines: ['Revised'] }] } });
    await row().locator('.sm-sermon-main').click();
    await expect.poll(() => editor().getByLabel('Content').inputValue()).toBe('Welcome\n\nRevised');
    await editor().getByLabel('Title').fill('Amazing grace');
    await editor().getByLabel('Content').fill('Welcome\n\nGo in peace');
    await button('Save sermon slides').click();
    await expect.poll(() => editor().count()).toBe(0);

    await expect.poll(() => row().textContent()).toBe('Amazing grace');
    const stored = await t.cr.command<{ title: string; payload: string }>('presentations:get', { id });
    expect([stored.title, JSON.parse(stored.payload).slides.map((s: { lines: string[] }) => s.lines)]).toEqual(['Amazing grace', [['Welcome'], ['Go in peace']]]);
    // A stored sermon saved from its editor is not added to the schedule again.
    expect(t.calls.filter((c) => c.cmd === 'schedule:addPresentation')).toEqual([]);
  });

  it('saves a new announcement, and the menu starts it as the banner', async () => {
    await t.open();
    await t.page.locator('.op-announce .op-tb-button').click();
    await button('New announcement').click();
    const dialog = t.page.locator('[data-cr-overlay="Announcement editor"]');
    await dialog.getByLabel('Name', { exact: true }).fill('Notices');
    await dialog.getByLabel('Messages (one per line)').fill(' Coffee after the service \n\n Youth group on Tuesday');
    await dialog.getByLabel('Persistent marquee').check();
    await dialog.getByRole('button', { name: 'Save', exact: true }).click();
    await expect.poll(() => dialog.count()).toBe(0);

    const state = await t.live.waitFor((s) => s.banner !== null);
    expect(state.banner).toMatchObject({
      title: 'Notices',
      config: { messages: ['Coffee after the service', 'Youth group on Tuesday'], mode: 'marquee', position: 'bottom', intervalSeconds: 30, visibleSeconds: 6, marqueeSeconds: 14 },
    });
    await expect.poll(() => t.page.locator('.op-announce .op-tb-button').textContent()).toBe('Announcement — Notices');
  });
});
