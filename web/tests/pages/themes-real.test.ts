// The themes tab on the real back end: themes made and deleted through the page reach
// the store, and the live channel's slides carry them.
import { describe, expect, it } from 'vitest';
import { toRenderTheme, type StoredTheme } from '../../src/operator/themes/themeDraft';
import { screenshot } from './harness';
import { useRealBackend } from './realBackend';

const t = useRealBackend();

const song = (title: string, text: string) => ({ title, author: 'Test', sections: [{ label: 'Verse 1', kind: 'verse', text }] });
const card = (id: string) => t.page.locator(`[data-cr-theme="${id}"]`);
const editor = () => t.page.locator('[data-cr-overlay="Theme editor"]');
const toasts = () => t.page.locator('[data-cr-toast]').allTextContents();
const themes = () => t.cr.command<StoredTheme[]>('themes:list', {});

describe('themes on the real back end', () => {
  it('a template with a seeded background made the Songs default dresses a live song; deleting it clears the default', async () => {
    const songId = await t.cr.command<string>('songs:save', { input: song('Morning Has Broken', 'Morning has broken\nLike the first morning') });
    await t.cr.command('schedule:addSong', { songId });
    const media = await t.cr.command<Array<{ id: string; fileName: string; mediaType: string }>>('media:list', {});
    const background = media.find((m) => m.id === 'bg-azure-dome')!;
    await t.open();
    await t.page.getByRole('button', { name: 'Themes', exact: true }).click();

    // A fresh store: the built-in themes, none of them deletable.
    const builtIn = (await themes()).filter((th) => th.isBuiltin);
    expect(builtIn.length).toBeGreaterThan(0);
    await expect.poll(() => t.page.locator('.op-th-card').count()).toBe(builtIn.length);
    for (const th of builtIn) expect(await card(th.id).locator('.op-th-delete').isDisabled()).toBe(true);

    await t.page.getByRole('button', { name: 'New theme', exact: true }).click();
    await t.page.getByRole('dialog', { name: 'Start from a template' }).getByRole('button', { name: 'Serene' }).click();
    await editor().getByRole('button', { name: background.fileName, exact: true }).click();
    await editor().getByLabel('Name').fill('Serene Sunday');
    await screenshot(t.page, 'themes-real-editor');
    await editor().getByRole('button', { name: 'Save theme' }).click();
    await expect.poll(toasts).toContain('Theme saved');
    expect(await editor().count()).toBe(0);
    const made = (await themes()).find((th) => th.name === 'Serene Sunday')!;
    expect(made).toMatchObject({ isBuiltin: false, bgMediaId: background.id, bgMediaType: 'image', textColor: '#CFE8FF', bgColor: '#0E2A47' });
    await expect.poll(() => card(made.id).locator('.op-th-name').textContent()).toBe('Serene Sunday');

    await card(made.id).locator('[data-cr-chip="song"]').click();
    await expect.poll(() => card(made.id).locator('[data-cr-chip="song"]').getAttribute('aria-pressed')).toBe('true');
    expect((await t.cr.command<{ song: string | null }>('themes:defaults', {})).song).toBe(made.id);

    await t.cr.command('controller:goLive', { itemIndex: 0, slideIndex: 0 });
    const live = await t.live.waitFor((s) => s.activeItemIndex === 0 && s.activeSlides[0]?.theme?.id === made.id);
    // The projector draws the live slide with the theme exactly as the editor's preview did.
    expect(live.activeSlides[0].theme).toEqual(toRenderTheme(made));
    await screenshot(t.page, 'themes-real-panel');

    await card(made.id).locator('.op-th-delete').click();
    await t.page.locator('[data-cr-confirm]').getByRole('button', { name: 'Delete' }).click();
    await expect.poll(toasts).toContain('Deleted “Serene Sunday”');
    await expect.poll(() => card(made.id).count()).toBe(0);
    expect((await t.cr.command<{ song: string | null }>('themes:defaults', {})).song).toBeNull();
    await expect.poll(() => t.page.locator('[data-cr-chip="song"][aria-pressed="true"]').count()).toBe(0);
    await t.live.waitFor((s) => s.activeSlides[0]?.theme?.id !== made.id);
  });
});
