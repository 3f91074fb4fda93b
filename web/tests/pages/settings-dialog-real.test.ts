// The settings and countdown dialogs on the real back end: the store keeps what they
// write and the live channel carries the countdown they start.
import { describe, expect, it } from 'vitest';
import { screenshot } from './harness';
import { useRealBackend } from './realBackend';

const t = useRealBackend();

const openDialog = async (button: string, title: string) => {
  await t.page.getByRole('button', { name: button, exact: true }).click();
  const dialog = t.page.getByRole('dialog', { name: title });
  await dialog.waitFor();
  return dialog;
};
const sent = (cmd: string) => t.calls.filter((c) => c.cmd === cmd).map((c) => c.args);

describe('countdown dialog on the real back end', () => {
  it('starts a 2-minute countdown that the live channel carries, shows it again on the next opening, and stops it', async () => {
    await t.open();
    let cd = await openDialog('Countdown', 'Countdown Timer');
    // The bundled backgrounds come with thumbnails.
    await expect.poll(() => cd.locator('.op-bg-card img').count()).toBeGreaterThan(0);
    await cd.getByRole('spinbutton', { name: 'Minutes' }).fill('2');
    await cd.getByPlaceholder('e.g. Service begins in').fill('Service begins in');
    const asked = Date.now();
    await cd.getByRole('button', { name: 'Start' }).click();
    const state = await t.live.waitFor((s) => s.outputMode === 'countdown' && s.countdown !== null);
    expect(state.countdown!.config).toEqual({
      label: 'Service begins in', finishedMessage: null, durationSeconds: 120, bgMediaId: null, bgMediaType: null,
      bgFill: 'cover', bgColor: '#111622', textColor: '#ffffff', showProgressRing: true,
    });
    const left = Date.parse(state.countdown!.targetAt) - asked;
    expect(left).toBeGreaterThan(100_000);
    expect(left).toBeLessThanOrEqual(125_000);
    await expect.poll(() => cd.count()).toBe(0);

    // The page's own live state marks the countdown as showing: Restart and Stop.
    await expect.poll(() => t.page.getByRole('button', { name: 'Countdown', exact: true }).getAttribute('aria-pressed')).toBe('true');
    cd = await openDialog('Countdown', 'Countdown Timer');
    await expect.poll(() => cd.getByPlaceholder('e.g. Service begins in').inputValue()).toBe('Service begins in');
    expect(await cd.getByRole('spinbutton', { name: 'Minutes' }).inputValue()).toBe('2');
    await screenshot(t.page, 'countdown-dialog-real');
    await cd.getByRole('button', { name: 'Stop' }).click();
    await t.live.waitFor((s) => s.countdown === null && s.outputMode === 'clear');
    await expect.poll(() => cd.count()).toBe(0);
    expect(await t.cr.command('countdown:getLastConfig', {})).toMatchObject({ label: 'Service begins in', durationSeconds: 120 });
  });
});

describe('settings dialog on the real back end', () => {
  it('keeps the UI text size across a reload of the page', async () => {
    await t.open();
    const settings = await openDialog('Settings', 'Settings');
    const slider = settings.getByRole('slider');
    await slider.focus();
    for (let i = 0; i < 3; i++) await t.page.keyboard.press('ArrowRight');
    await expect.poll(() => t.page.evaluate(() => document.documentElement.style.fontSize)).toBe('16.1px');
    expect(sent('settings:set')).toEqual([
      { key: 'uiFontScale', value: 1.05 },
      { key: 'uiFontScale', value: 1.1 },
      { key: 'uiFontScale', value: 1.15 },
    ]);

    await t.page.reload();
    await t.page.waitForSelector('.op-topbar');
    await expect.poll(() => t.page.evaluate(() => document.documentElement.style.fontSize)).toBe('16.1px');
    const again = await openDialog('Settings', 'Settings');
    expect(await again.locator('label[for="op-ui-font-scale"]').textContent()).toBe('UI text size · 115%');
    expect(await again.getByRole('slider').inputValue()).toBe('1.15');
    // The harness answers as the program does on this system.
    await expect.poll(() => again.locator('[data-cr-platform]').textContent()).toBe('Linux');
    expect(await again.locator('.op-about-name').textContent()).toBe('Cantoradiant v0.1.6');
    // No monitors without windows: Auto says what it prefers, and choosing it is stored.
    await again.getByRole('button', { name: /^Auto/ }).click();
    await expect.poll(() => t.page.locator('[data-cr-toast]').allTextContents()).toContain('Output display set to Auto');
    await t.cr.command('settings:set', { key: 'uiFontScale', value: 1 });
  });

  it('hides a translation from the scripture panel and keeps the last one visible', async () => {
    await t.open();
    const settings = await openDialog('Settings', 'Settings');
    const versions = settings.getByRole('region', { name: 'Bible versions' });
    const version = (name: string) => versions.getByRole('button', { name: new RegExp(`^${name}`) });
    await version('King James Version').click();
    await expect.poll(() => version('King James Version').getAttribute('aria-pressed')).toBe('false');
    await version('Reina-Valera 1909').click();
    await expect.poll(() => version('Reina-Valera 1909').getAttribute('aria-pressed')).toBe('false');
    // One shown now: it stays.
    await version('World English Bible').click();
    await expect.poll(() => t.page.locator('[data-cr-toast]').allTextContents()).toContain('At least one Bible version must stay visible');
    const stored = (await t.cr.command<{ hiddenTranslationIds: string[] }>('settings:getAll', {})).hiddenTranslationIds;
    expect(stored).toEqual(['ASV', 'BSB', 'CebPinadayag', 'Tausug', 'sml_BL_2008', 'KJV', 'RV1909']);
    await version('Reina-Valera 1909').click();
    await expect.poll(() => version('Reina-Valera 1909').getAttribute('aria-pressed')).toBe('true');
    await settings.getByRole('button', { name: 'Done' }).click();

    await t.page.getByRole('button', { name: 'Scripture', exact: true }).click();
    const picker = t.page.getByRole('combobox', { name: 'Translation' });
    await expect.poll(() => picker.locator('option').allTextContents()).toEqual(['World English Bible', 'Reina-Valera 1909']);
  });
});
