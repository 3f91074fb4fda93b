// The schedule, line-up switcher and live panel on the real back end: the harness's
// store, commands and live channel.
import { describe, expect, it } from 'vitest';
import { screenshot } from './harness';
import { useRealBackend } from './realBackend';

const t = useRealBackend();

const song = (title: string, verse: string, chorus: string) => ({
  title,
  author: 'Test',
  sections: [
    { label: 'Verse 1', kind: 'verse', text: verse },
    { label: 'Chorus', kind: 'chorus', text: chorus },
  ],
});

const rowNames = () => t.page.locator('[data-cr-row] .lv-row-name').allTextContents();
const handleCentre = async (n: number) => {
  const box = (await t.page.locator('[data-cr-row]').nth(n - 1).locator('[data-cr-drag-handle]').boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
};

describe('live panels on the real back end', () => {
  it('two songs added, the second dragged above the first and double-clicked: it goes live', async () => {
    const first = await t.cr.command<string>('songs:save', { input: song('Morning Has Broken', 'Morning has broken\nLike the first morning', 'Praise for the singing') });
    const second = await t.cr.command<string>('songs:save', { input: song('Be Still My Soul', 'Be still, my soul\nThe Lord is on thy side', 'Bear patiently the cross') });
    await t.cr.command('schedule:addSong', { songId: first });
    await t.cr.command('schedule:addSong', { songId: second });
    await t.open();
    await expect.poll(rowNames).toEqual(['Morning Has Broken', 'Be Still My Soul']);
    const ids = t.live.state!.schedule.map((r) => r.id);

    const from = await handleCentre(2);
    const to = await handleCentre(1);
    await t.page.mouse.move(from.x, from.y);
    await t.page.mouse.down();
    await t.page.mouse.move(from.x, from.y - 8, { steps: 4 });
    await t.page.mouse.move(to.x, to.y - 4, { steps: 12 });
    await t.page.mouse.up();
    await t.live.waitFor((s) => s.schedule[0]?.id === ids[1]);
    await expect.poll(rowNames).toEqual(['Be Still My Soul', 'Morning Has Broken']);
    expect(t.calls.filter((c) => c.cmd === 'schedule:moveItem')).toEqual([{ cmd: 'schedule:moveItem', args: { itemId: ids[1], newIndex: 0 } }]);

    await t.page.locator('[data-cr-row]').first().locator('.lv-row-name').dblclick();
    const live = await t.live.waitFor((s) => s.activeItemIndex === 0 && s.currentSlideIndex === 0 && s.outputMode === 'slide');
    // The song's deck: its title slide, then the verse.
    expect(live.activeSlides[0].lines[0]).toBe('Be Still My Soul');
    expect(live.activeSlides[1].lines).toEqual(['Be still, my soul', 'The Lord is on thy side']);
    await expect.poll(() => t.page.locator('.lv-live-header').textContent()).toBe(`LIVE1 / ${live.activeSlides.length}`);
    await expect
      .poll(() => t.page.locator('.lv-mirror [data-cr-layer="in"] [data-cr-fit]').textContent())
      .toBe(live.activeSlides[0].lines.join('\n') + (live.activeSlides[0].subtitle ?? ''));
    expect(await t.page.locator('[data-cr-row]').first().locator('.lv-live-mark').count()).toBe(1);
    expect(await t.page.locator('[data-cr-next] .lv-next-text').textContent()).toBe('Be still, my soul\nThe Lord is on thy side');

    // A slide of the grid goes live from the preview.
    await t.page.locator('[data-cr-row]').first().locator('.lv-row-name').click();
    await t.live.waitFor((s) => s.previewItemIndex === 0 && s.previewSlides.length > 1);
    await t.page.locator('[data-cr-slide="1"]').click();
    await t.live.waitFor((s) => s.currentSlideIndex === 1);
    await expect.poll(() => t.page.locator('.lv-live-header').textContent()).toBe(`LIVE2 / ${live.activeSlides.length}`);
    await screenshot(t.page, 'live-panels-real');
  });

  it('Space inside an open dialog leaves the live slide where it is; closed, Space steps on', async () => {
    const id = await t.cr.command<string>('songs:save', { input: song('Abide With Me', 'Abide with me\nFast falls the eventide', 'Help of the helpless') });
    await t.cr.command('schedule:addSong', { songId: id });
    await t.open();
    await t.page.locator('[data-cr-row]').first().locator('.lv-row-name').dblclick();
    await t.live.waitFor((s) => s.activeItemIndex === 0 && s.currentSlideIndex === 0 && s.outputMode === 'slide');

    await t.page.getByRole('button', { name: 'Settings', exact: true }).click();
    await t.page.getByRole('dialog', { name: 'Settings' }).waitFor();
    for (const key of ['Space', 'Space', 'ArrowRight', 'b']) await t.page.keyboard.press(key);
    await t.page.keyboard.press('Escape');
    await expect.poll(() => t.page.locator('[data-cr-overlay]').count()).toBe(0);
    await t.page.keyboard.press('Space');
    const stepped = await t.live.waitFor((s) => s.currentSlideIndex === 1);
    expect(stepped.outputMode).toBe('slide');
    const stepsAndModes = t.calls.filter((c) => ['controller:next', 'controller:prev', 'controller:outputMode'].includes(c.cmd));
    expect(stepsAndModes).toEqual([{ cmd: 'controller:next', args: {} }]);
  });

  it('creates, renames, opens and deletes a line-up', async () => {
    await t.open();
    const toggle = t.page.locator('.lv-lineup-toggle');
    const before = t.live.state!.scheduleId;
    await toggle.click();
    await t.page.getByRole('button', { name: 'New line-up' }).click();
    const box = t.page.locator('.lv-lineup-name-box');
    await expect.poll(() => box.inputValue()).toBe('Next Service');
    await box.fill('Evening Prayer');
    await box.press('Enter');
    const entry = t.page.locator('.lv-lineup', { hasText: 'Evening Prayer' });
    await expect.poll(() => entry.count()).toBe(1);

    await entry.getByTitle('Open this line-up').click();
    const switched = await t.live.waitFor((s) => s.scheduleId !== before);
    expect(switched.schedule).toEqual([]);
    await expect.poll(() => toggle.textContent()).toBe('Line-ups:Evening Prayer');
    expect(await t.page.locator('[data-cr-panel="schedule"] .lv-empty').textContent()).toBe('Empty — double-click a song in the left rail to add it here.');

    // Back to the first line-up, then the new one goes, after the question.
    await toggle.click();
    await t.page.locator('.lv-lineup').filter({ hasNotText: 'Evening Prayer' }).first().getByTitle('Open this line-up').click();
    await t.live.waitFor((s) => s.scheduleId === before);
    await toggle.click();
    await entry.getByTitle('Delete this line-up').click();
    await t.page.locator('[data-cr-confirm]').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => entry.count()).toBe(0);
    const list = await t.cr.command<Array<{ name: string }>>('schedule:list', {});
    expect(list.map((l) => l.name)).not.toContain('Evening Prayer');
  });

  it('letterboxes and mutes a media row', async () => {
    const media = await t.cr.command<Array<{ id: string; mediaType: string }>>('media:list', {});
    const image = media.find((m) => m.mediaType === 'image')!;
    await t.cr.command('schedule:addMedia', { mediaId: image.id, fill: null });
    await t.open();
    const row = t.page.locator('[data-cr-row]').last();
    await expect.poll(() => row.locator('.lv-fill').count()).toBe(1);
    const id = await row.getAttribute('data-cr-row');
    const item = () => t.live.state!.schedule.find((r) => r.id === id)!;
    const fill = item().mediaFill;
    await row.locator('.lv-fill').click();
    await t.live.waitFor(() => item().mediaFill === (fill === 'contain' ? 'cover' : 'contain'));
    await expect.poll(() => row.locator('.lv-fill').textContent()).toBe(fill === 'contain' ? 'fill' : 'contain');

    await row.getByTitle('Sound on — click to mute').click();
    await t.live.waitFor(() => item().mediaMuted === true);
    await expect.poll(() => row.getByTitle('Muted — click to unmute').count()).toBe(1);
    await row.getByRole('button', { name: 'Remove' }).click();
    await t.live.waitFor((s) => !s.schedule.some((r) => r.id === id));
    await expect.poll(() => t.page.locator(`[data-cr-row="${id}"]`).count()).toBe(0);
  });
});
