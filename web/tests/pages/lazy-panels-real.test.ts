// The editors and dialogs on the real back end while their code is still on its way:
// once asked for, they hold the live keys as they will when shown, and the output in
// the harness's live state stays as it was.
import { describe, expect, it } from 'vitest';
import { screenshot } from './harness';
import { holdChunks } from './heldChunks';
import { useRealBackend } from './realBackend';

const t = useRealBackend();

const HYMN = {
  title: 'Abide With Me', author: null, linesPerSlide: 2, slideMode: 'rows',
  sections: [
    { label: 'Verse 1', kind: 'verse', text: 'Abide with me\nFast falls the eventide' },
    { label: 'Verse 2', kind: 'verse', text: 'Swift to its close\nEbbs out life’s little day' },
  ],
};
const liveCalls = () => t.calls.filter((c) => c.cmd.startsWith('controller:'));
const shown = () => t.page.locator('dialog[open]').count();

// A stored song live on its first slide, with the window in the given appearance.
async function songLive(uiTheme: 'light' | 'dark') {
  const id = await t.cr.command<string>('songs:save', { input: HYMN });
  const at = (await t.cr.command<unknown[]>('schedule:get', {})).length;
  await t.cr.command('schedule:addSong', { songId: id });
  await t.cr.command('controller:goLive', { itemIndex: at, slideIndex: null });
  await t.cr.command('settings:set', { key: 'uiTheme', value: uiTheme });
  return at;
}

describe('editors and dialogs whose code is still on its way, on the real back end', () => {
  it('a click on a song, then B: the output stays as it is, and the editor opens when its code arrives', async () => {
    const at = await songLive('light');
    const held = await holdChunks(t.page, ['SongEditor']);
    await t.page.clock.install();
    await t.open();
    await t.live.waitFor((s) => s.activeItemIndex === at && s.outputMode === 'slide');

    await t.page.locator('.op-song', { hasText: HYMN.title }).first().click();
    // No second click follows: the editor is asked for.
    await t.page.clock.runFor(300);
    await t.page.keyboard.press('b');
    await screenshot(t.page, 'lazy-song-editor-pending-light');
    await held.release();
    const editor = t.page.getByRole('dialog', { name: 'Edit song' });
    await expect.poll(() => editor.getByLabel('Title', { exact: true }).inputValue()).toBe(HYMN.title);
    await screenshot(t.page, 'lazy-song-editor-arrived-light');
    expect(liveCalls()).toEqual([]);
    expect(t.live.state!.outputMode).toBe('slide');

    // Closed, the keys reach the output again.
    await t.page.keyboard.press('Escape');
    await expect.poll(() => editor.count()).toBe(0);
    await t.page.keyboard.press('b');
    await t.live.waitFor((s) => s.outputMode === 'blank');
    expect(liveCalls()).toEqual([{ cmd: 'controller:outputMode', args: { mode: 'blank' } }]);
  });

  it('a click on Settings, then Escape: the output stays as it is, and Settings does not open when its code arrives', async () => {
    const at = await songLive('dark');
    const held = await holdChunks(t.page, ['SettingsDialog']);
    await t.open();
    await t.live.waitFor((s) => s.activeItemIndex === at && s.currentSlideIndex === 0 && s.outputMode === 'slide');

    await t.page.getByRole('button', { name: 'Settings', exact: true }).click();
    await screenshot(t.page, 'lazy-settings-pending-dark');
    await t.page.keyboard.press('Escape');
    await held.release();
    expect(liveCalls()).toEqual([]);
    expect(await shown()).toBe(0);

    await t.page.keyboard.press('Space');
    const stepped = await t.live.waitFor((s) => s.currentSlideIndex === 1);
    expect(stepped.outputMode).toBe('slide');
    expect(liveCalls()).toEqual([{ cmd: 'controller:next', args: {} }]);
  });
});
