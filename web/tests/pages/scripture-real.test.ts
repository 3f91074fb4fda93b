// The scripture tab on the real back end: the seeded translations KJV, WEB and
// RV1909, the harness's store and live channel.
import { describe, expect, it } from 'vitest';
import type { LiveState } from '../../src/shared/types';
import { screenshot } from './harness';
import { useRealBackend } from './realBackend';

const t = useRealBackend();

const box = () => t.page.getByLabel('Reference or words');
const previewText = () => t.page.locator('.op-sc-preview-text').textContent();
const added = () => t.calls.filter((c) => c.cmd === 'schedule:addScripture').map((c) => c.args.payload);
const passage = (translationId: string, bookId: string, chapter: number, verseStart: number, verseEnd: number, mode = 'auto') => ({
  translationId, bookId, chapter, verseStart, verseEnd, mode,
});
const titles = (s: LiveState) => s.schedule.map((r) => r.title);

async function openScripture() {
  await t.open();
  await t.page.getByRole('button', { name: 'Scripture', exact: true }).click();
  await expect.poll(() => t.page.getByLabel('Translation').inputValue()).not.toBe('');
}

// Waits for the state holding one more row than before, and answers that row.
async function newRow(before: LiveState) {
  const ids = new Set(before.schedule.map((r) => r.id));
  const state = await t.live.waitFor((s) => s.schedule.some((r) => !ids.has(r.id)));
  return state.schedule.find((r) => !ids.has(r.id))!;
}

describe('scripture tab on the real back end', () => {
  it('lists the seeded translations, the first chosen; "Jn 3:16" then Enter adds verse 16 to 16 in mode "auto"', async () => {
    await openScripture();
    const picker = t.page.getByLabel('Translation');
    expect(await picker.locator('option').allTextContents()).toEqual(['King James Version', 'World English Bible', 'Reina-Valera 1909']);
    expect(await picker.inputValue()).toBe('KJV');
    expect(await t.page.locator('.op-sc-credit').textContent()).toBe('Public Domain');
    const before = await t.live.waitFor(() => true);
    await box().fill('Jn 3:16');
    await expect.poll(previewText).toMatch(/^¹⁶ For God so loved the world/);
    await box().press('Enter');
    expect((await newRow(before)).title).toBe('John 3:16');
    expect(added()).toEqual([passage('KJV', 'JHN', 3, 16, 16)]);
  });

  it('"john 3" previews the chapter\'s 36 verses and adds 1 to 36', async () => {
    await openScripture();
    await t.page.getByLabel('Translation').selectOption('RV1909');
    await box().fill('john 3');
    await expect.poll(previewText).toMatch(/^¹ .*  ³⁶ [^⁰¹²³⁴⁵⁶⁷⁸⁹]+$/);
    expect((await previewText())!.match(/[⁰¹²³⁴⁵⁶⁷⁸⁹]+ /g)).toHaveLength(36);
    expect(await t.page.locator('.op-sc-preview-heading').textContent()).toBe('John 3');
    const before = await t.live.waitFor(() => true);
    await t.page.getByRole('button', { name: 'Add (⏎)', exact: true }).click();
    const row = await newRow(before);
    expect(added()).toEqual([passage('RV1909', 'JHN', 3, 1, 36)]);
    expect(row.title).toMatch(/ 3:1-36$/);
  });

  it('search mode finds "Jesus wept" in John 11; Shift+Enter adds it and puts exactly that row live', async () => {
    // Rows before and after the live one, so a guessed position would show another item.
    await t.cr.command('schedule:addScripture', { payload: passage('WEB', 'PSA', 23, 1, 6) });
    await t.cr.command('controller:goLive', { itemIndex: 0, slideIndex: null });
    await openScripture();
    await t.page.getByLabel('Translation').selectOption('WEB');
    await box().fill('Jesus wept');
    const first = t.page.locator('.op-sc-hit').first();
    await expect.poll(() => first.textContent()).toBe('Jn 11:35Jesus wept.');
    expect(await first.locator('mark').allTextContents()).toEqual(['Jesus', 'wept']);
    expect(await first.getAttribute('aria-selected')).toBe('true');
    expect(await t.page.locator('.op-sc-hits').textContent()).not.toMatch(/[«»]/);
    expect(await t.page.locator('.op-sc-browser .op-sc-heading').textContent()).toBe('Books (matching “jesuswept”)');
    await screenshot(t.page, 'scripture-real-search-dark');

    const before = await t.live.waitFor(() => true);
    await box().press('Shift+Enter');
    const row = await newRow(before);
    expect(row.title).toBe('John 11:35');
    const live = await t.live.waitFor((s) => s.schedule[s.activeItemIndex]?.id === row.id);
    expect(live.outputMode).toBe('slide');
    expect(live.activeSlides.map((s) => s.lines.join(' ')).join(' ')).toContain('Jesus wept.');
    expect(added().at(-1)).toEqual(passage('WEB', 'JHN', 11, 35, 35));
    expect(t.calls.filter((c) => c.cmd === 'controller:goLive')).toEqual([
      { cmd: 'controller:goLive', args: { itemIndex: live.schedule.findIndex((r) => r.id === row.id), slideIndex: null } },
    ]);
  });

  it('the browser picks John 3, verse 3 and shift-clicked 7, and adds 3 to 7', async () => {
    await openScripture();
    await t.page.locator('.op-sc-books').getByRole('button', { name: 'John', exact: true }).click();
    await t.page.getByRole('button', { name: 'Chapter 3', exact: true }).click();
    await expect.poll(() => t.page.locator('.op-sc-verses .op-sc-cell').count()).toBe(36);
    await t.page.getByRole('button', { name: 'Verse 3', exact: true }).click();
    await t.page.getByRole('button', { name: 'Verse 7', exact: true }).click({ modifiers: ['Shift'] });
    expect(await t.page.locator('.op-sc-browser .op-sc-heading').textContent()).toBe('John 3 · 5 verses selected');
    const before = await t.live.waitFor(() => true);
    await t.page.locator('.op-sc-verses').getByRole('button', { name: 'Add', exact: true }).click();
    expect((await newRow(before)).title).toBe('John 3:3-7');
    expect(added()).toEqual([passage('KJV', 'JHN', 3, 3, 7)]);
    expect(titles(t.live.state!).at(-1)).toBe('John 3:3-7');
  });

  it('does not offer a hidden translation, and chooses the default among the others', async () => {
    await t.cr.command('settings:set', { key: 'hiddenTranslationIds', value: ['KJV'] });
    await t.cr.command('settings:set', { key: 'defaultTranslationId', value: 'RV1909' });
    try {
      await openScripture();
      const picker = t.page.getByLabel('Translation');
      await expect.poll(() => picker.locator('option').allTextContents()).toEqual(['World English Bible', 'Reina-Valera 1909']);
      expect(await picker.inputValue()).toBe('RV1909');
      await box().fill('amor');
      await expect.poll(() => t.calls.filter((c) => c.cmd === 'bibles:search').at(-1)?.args).toEqual({ translationId: 'RV1909', q: 'amor' });
    } finally {
      await t.cr.command('settings:set', { key: 'hiddenTranslationIds', value: [] });
      await t.cr.command('settings:set', { key: 'defaultTranslationId', value: null });
    }
  });
});
