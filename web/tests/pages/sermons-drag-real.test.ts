// Filing a sermon by dragging in a long library on the real back end: the list
// renders only the rows in view, and scrolls under the pointer while the sermon is
// carried. A file of its own, for its store of 300 sermons.
import { describe, expect, it } from 'vitest';
import { screenshot } from './harness';
import { useRealBackend } from './realBackend';

const t = useRealBackend();

const panel = () => t.page.locator('[data-cr-panel="Sermons"]');
const list = () => panel().locator('.op-rail-list');
const archiveRow = () => panel().locator('[data-cr-folder]', { hasText: 'Archive' });
const scrollTop = () => list().evaluate((e) => e.scrollTop);

describe('dragging a sermon in a long library on the real back end', () => {
  it('a sermon carried from the bottom while the list scrolls up is filed in the folder it is released on', async () => {
    const archive = await t.cr.command<string>('sermonFolders:create', { input: { name: 'Archive', parentId: null } });
    await Promise.all(
      Array.from({ length: 300 }, (_, i) =>
        t.cr.command('presentations:saveSermon', { input: { title: `Sermon ${String(i).padStart(3, '0')}`, themeId: null, slides: [{ lines: ['Welcome'] }] } }),
      ),
    );
    await t.cr.command('settings:set', { key: 'uiTheme', value: 'light' });
    await t.open();
    await t.page.getByRole('button', { name: 'Sermons', exact: true }).click();
    await expect.poll(() => panel().locator('[data-cr-rows]').getAttribute('data-cr-rows')).toBe('300');

    // The last sermon, at the bottom of the list.
    await list().evaluate((e) => void (e.scrollTop = e.scrollHeight));
    const last = panel().locator('[data-cr-sermon]').last();
    await expect.poll(() => list().evaluate((e) => e.scrollHeight - e.clientHeight - e.scrollTop)).toBeLessThan(1);
    const id = (await last.getAttribute('data-cr-sermon'))!;
    const title = await last.textContent();
    const from = (await last.locator('.sm-sermon-main').boundingBox())!;
    const view = (await list().boundingBox())!;

    // Picked up, then held at the list's top edge: the list scrolls up by itself, and
    // the wheel takes it the rest of the way, far past the rows rendered at the press.
    await t.page.mouse.move(from.x + 24, from.y + from.height / 2);
    await t.page.mouse.down();
    await t.page.mouse.move(from.x + 24, from.y - 40, { steps: 6 });
    await t.page.locator('[data-cr-sermon-chip]').waitFor();
    await t.page.mouse.move(view.x + view.width / 2, view.y + 4, { steps: 12 });
    await t.page.mouse.wheel(0, -20_000);
    await expect.poll(scrollTop).toBe(0);
    // The carried sermon's row stays in the page, still the drag's source.
    expect(await panel().locator(`[data-cr-sermon="${id}"]`).evaluateAll((els) => els.map((e) => e.className))).toEqual(['sm-sermon sm-dragging']);

    const target = (await archiveRow().boundingBox())!;
    const at = { x: target.x + target.width / 2, y: target.y + target.height / 2 };
    await t.page.mouse.move(at.x, at.y, { steps: 4 });
    await expect.poll(() => archiveRow().getAttribute('class')).toContain('sm-folder-over');
    // The chip is still just below and right of the pointer, not where the row went.
    const chip = t.page.locator('[data-cr-sermon-chip]');
    expect(await chip.textContent()).toBe(title);
    const placed = (await chip.boundingBox())!;
    expect(placed.x - at.x).toBeCloseTo(12, 0);
    expect(placed.y - at.y).toBeCloseTo(12, 0);
    await screenshot(t.page, 'sermons-real-drag-scrolled');
    await t.page.mouse.up();

    await expect.poll(() => t.page.locator('[data-cr-toast]').allTextContents()).toContain('Sermon moved');
    expect(t.calls.filter((c) => c.cmd === 'presentations:moveToFolder').map((c) => c.args)).toEqual([{ id, folderId: archive }]);
    const filed = await t.cr.command<Array<{ id: string }>>('presentations:listSermons', { folderId: archive });
    expect(filed.map((s) => s.id)).toEqual([id]);
    await expect.poll(() => panel().locator('[data-cr-rows]').getAttribute('data-cr-rows')).toBe('299');
  });
});
