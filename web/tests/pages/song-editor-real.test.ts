import { describe, expect, it } from 'vitest';
import { screenshot } from './harness';
import { useRealBackend } from './realBackend';

const t = useRealBackend();
const dialog = () => t.page.getByRole('dialog');
const inDialog = (name: string) => dialog().getByRole('button', { name, exact: true });
const field = (label: string) => dialog().getByLabel(label, { exact: true });
const cards = () => dialog().locator('[data-se-section]');

const CHORUS = ['Glory, glory, hallelujah', 'Glory, glory, hallelujah', 'His truth is marching on'];
const VERSE = ['Mine eyes have seen the glory of the coming of the Lord', 'He is trampling out the vintage where the grapes of wrath are stored'];
// The chorus comes back in other letter case and line breaking: still the same stanza.
const LYRICS = `\n${CHORUS.join('\n')}\n\n\n${VERSE.join('\n')}\n\nglory, glory, hallelujah glory, glory,\nhallelujah his truth is marching on\n`;

async function paste(text: string) {
  await t.page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: t.site.url });
  await t.page.evaluate((s) => navigator.clipboard.writeText(s), text);
  await field('Paste lyrics').focus();
  await t.page.keyboard.press('Control+V');
}

const songRow = () => t.page.locator('.op-song', { hasText: 'Battle Hymn of the Republic' });

describe('song editor on the real back end', () => {
  it('writes a song with a repeated chorus, schedules it and shows its slides live in arrangement order', async () => {
    await t.open();
    await t.page.getByRole('button', { name: 'New song', exact: true }).click();
    await field('Title').click();
    await t.page.keyboard.type('Battle Hymn of the Republic');
    await field('Author(s)').click();
    await t.page.keyboard.type('Julia Ward Howe');
    await paste(LYRICS);
    await expect.poll(() => field('Paste lyrics').inputValue()).toBe(LYRICS);
    await screenshot(t.page, 'song-editor-real-1-details-dark');

    await inDialog('Split & tag').click();
    await expect.poll(() => cards().count()).toBe(2);
    await cards().nth(0).getByRole('button', { name: 'Chorus', exact: true }).click();
    await cards().nth(1).getByLabel('Section name').fill('Verse 1');
    await cards().nth(1).getByRole('button', { name: 'Verse 1', exact: true }).click();
    await screenshot(t.page, 'song-editor-real-2-tags-dark');

    await inDialog('Next →').click();
    await dialog().getByRole('button', { name: 'repeat', exact: true }).click();
    expect(await dialog().locator('.se-run .se-pill-label').allTextContents()).toEqual(['Chorus', 'Verse 1', 'Chorus', 'Chorus']);
    await dialog().getByRole('list', { name: 'Run of show' }).getByRole('button', { name: 'Remove' }).nth(3).click();
    await screenshot(t.page, 'song-editor-real-3-arrange-dark');
    await inDialog('Save song').click();
    await expect.poll(() => dialog().count()).toBe(0);
    await expect.poll(() => songRow().count()).toBe(1);

    await songRow().dblclick();
    await expect.poll(() => t.page.locator('[data-cr-row]').count()).toBe(1);
    await t.page.locator('[data-cr-row]').dblclick();
    // A title slide, then the sections as arranged.
    const live = await t.live.waitFor((s) => s.outputMode === 'slide' && s.activeSlides.length === 4);
    expect(live.activeSlides.map((s) => [s.label, s.lines])).toEqual([
      ['Title', ['Battle Hymn of the Republic']],
      ['Chorus', CHORUS],
      ['Verse 1', VERSE],
      ['Chorus', CHORUS],
    ]);
    expect(t.calls.filter((c) => c.cmd === 'songs:save')).toHaveLength(1);
  });

  it('reopens a stored song with its repeats, saves it back in rows mode, and the live slides follow (light theme)', async () => {
    const id = await t.cr.command<string>('songs:save', {
      input: {
        title: 'Stored Hymn', author: null, linesPerSlide: null, slideMode: null,
        sections: [
          { label: 'Chorus', kind: 'chorus', text: CHORUS.join('\n') },
          { label: 'Verse 1', kind: 'verse', text: VERSE.join('\n') },
        ],
        arrangement: [0, 1, 0],
      },
    });
    const before = await t.cr.command<unknown[]>('schedule:get', {});
    await t.cr.command('schedule:addSong', { songId: id });
    await t.cr.command('controller:goLive', { itemIndex: before.length, slideIndex: null });
    await t.cr.command('settings:set', { key: 'uiTheme', value: 'light' });
    await t.open();
    await t.live.waitFor((s) => s.activeSlides.length === 4);

    await t.page.locator('.op-song', { hasText: 'Stored Hymn' }).click();
    await expect.poll(() => dialog().getAttribute('aria-label')).toBe('Edit song');
    await expect.poll(() => field('Title').inputValue()).toBe('Stored Hymn');
    await screenshot(t.page, 'song-editor-real-1-details-light');
    await dialog().getByRole('button', { name: 'By rows', exact: true }).click();
    await dialog().getByLabel('Lines per slide').fill('2');
    await inDialog('Tag Sections').click();
    expect(await cards().locator('textarea').evaluateAll((list) => list.map((e) => (e as HTMLTextAreaElement).value))).toEqual([
      CHORUS.join('\n'),
      VERSE.join('\n'),
    ]);
    await screenshot(t.page, 'song-editor-real-2-tags-light');
    await inDialog('Arrange & Save').click();
    expect(await dialog().getByLabel('Repeat sections').isChecked()).toBe(true);
    expect(await dialog().locator('.se-run .se-pill-label').allTextContents()).toEqual(['Chorus', 'Verse 1', 'Chorus']);
    await screenshot(t.page, 'song-editor-real-3-arrange-light');
    await inDialog('Save song').click();
    await expect.poll(() => dialog().count()).toBe(0);

    const stored = await t.cr.command<{ slideMode: string; linesPerSlide: number; author: string; sections: Array<{ slides: unknown[] }>; arrangement: number[] }>(
      'songs:get',
      { id },
    );
    expect([stored.slideMode, stored.linesPerSlide, stored.author, stored.arrangement]).toEqual(['rows', 2, '', [0, 1, 0]]);
    expect(stored.sections.map((s) => s.slides.length)).toEqual([2, 1]);
    const live = await t.live.waitFor((s) => s.activeSlides.length === 6);
    expect(live.activeSlides.slice(1).map((s) => s.lines)).toEqual([CHORUS.slice(0, 2), CHORUS.slice(2), VERSE, CHORUS.slice(0, 2), CHORUS.slice(2)]);
  });
});
