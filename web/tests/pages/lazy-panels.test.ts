// The operator page's first script leaves out what its first frame does not show;
// those chunks are fetched after the first frame without any action of the user,
// and a panel opened then needs no further request.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { WEB_DIST } from './browser';
import { liveState, screenshot, useDesktopPages } from './harness';
import { chunkName, holdChunks } from './heldChunks';
import { operatorPage } from './operatorPage';

const t = useDesktopPages({ width: 1440, height: 900 });

const LATER = [
  'SongEditor', 'SermonEditor', 'SettingsDialog', 'CountdownDialog', 'AnnouncementMenu',
  'ScripturePanel', 'SermonsPanel', 'MediaPanel', 'ThemesPanel',
];

describe('operator page chunks', () => {
  it('loads the panels that the first frame does not show after it, by themselves', async () => {
    const html = readFileSync(join(WEB_DIST, 'index.html'), 'utf8');
    for (const name of LATER) expect(html, name).not.toContain(`/assets/${name}-`);

    const requested = new Set<string>();
    t.page.on('request', (r) => {
      const name = chunkName(r.url());
      if (name) requested.add(name);
    });
    const op = operatorPage(t.page, t.site, t.channel);
    await op.open();
    await expect.poll(() => LATER.filter((n) => !requested.has(n))).toEqual([]);

    const before = requested.size;
    await t.page.getByRole('button', { name: 'Scripture' }).click();
    await expect.poll(() => t.page.locator('.op-rail-content[data-cr-tab="scripture"] input').first().isVisible()).toBe(true);
    expect(requested.size).toBe(before);
  });
});

// An editor or dialog asked for is open from that moment, whether or not its code
// has arrived: the live keys stay off and Escape goes to it, not to the output.
describe('a modal panel whose code is still on its way', () => {
  const LIVE_KEYS = ['Space', 'ArrowRight', 'ArrowLeft', 'l', 'b', 'c', 'F1', 'F2', 'F3'];
  const PANELS: Array<[overlay: string, chunk: string, opener: (page: Page) => ReturnType<Page['locator']>]> = [
    ['Settings', 'SettingsDialog', (page) => page.getByRole('button', { name: 'Settings', exact: true })],
    ['Countdown', 'CountdownDialog', (page) => page.locator('.op-tb-button', { hasText: 'Countdown' })],
    ['Song editor', 'SongEditor', (page) => page.getByRole('button', { name: 'New song', exact: true })],
    ['Sermon editor', 'SermonEditor', (page) => page.locator('[data-cr-row="it-3"] .lv-edit')],
  ];
  // The schedule's sermon is a stored one, so that its row offers Edit.
  const state = liveState();
  state.schedule[2] = { ...state.schedule[2], presentationId: 'p-3' };

  const op = () => operatorPage(t.page, t.site, t.channel);
  const shown = () => t.page.locator('dialog[open]').count();
  const liveCommands = async () => (await op().commands()).filter((c) => c.cmd.startsWith('controller:'));
  // A key of the main window afterwards shows that none of the keys before it reached the output.
  async function expectOnlyLaterKeyReachesOutput() {
    await t.page.keyboard.press('F2');
    await expect.poll(liveCommands).toEqual([{ cmd: 'controller:outputMode', args: { mode: 'blank' } }]);
  }

  it.each(PANELS)('%s: Escape closes it before its code arrives, which then opens nothing', async (_overlay, chunk, opener) => {
    const held = await holdChunks(t.page, [chunk]);
    await op().open({ state });
    await op().clearCommands();
    await opener(t.page).click();
    for (const key of LIVE_KEYS) await t.page.keyboard.press(key);
    await screenshot(t.page, `lazy-${chunk}-pending-dark`);
    await t.page.keyboard.press('Escape');
    await held.release();
    expect(await shown()).toBe(0);
    await expectOnlyLaterKeyReachesOutput();
  });

  it.each(PANELS)('%s: the dialog takes over once its code arrives, with the focus, and gives it back', async (overlay, chunk, opener) => {
    const held = await holdChunks(t.page, [chunk]);
    await op().open({ state });
    await op().clearCommands();
    await opener(t.page).click();
    await t.page.keyboard.press('b');
    await held.release();
    const dialog = t.page.locator(`[data-cr-overlay="${overlay}"]`);
    await dialog.waitFor();
    expect(await shown()).toBe(1);
    expect(await t.page.evaluate(() => document.activeElement?.closest('[data-cr-overlay]')?.getAttribute('data-cr-overlay'))).toBe(overlay);
    await t.page.keyboard.press('b');
    await t.page.keyboard.press('Escape');
    await expect.poll(shown).toBe(0);
    expect(await opener(t.page).evaluate((e) => e === document.activeElement)).toBe(true);
    await expectOnlyLaterKeyReachesOutput();
  });

  it('tells that a dialog whose code could not be loaded stopped working, and leaves the page usable', async () => {
    await t.page.route(/\/assets\/SettingsDialog-[\w-]+\.js$/, (route) => route.abort());
    await op().open();
    await op().clearCommands();
    await op().button('Settings').click();
    const notice = t.page.locator('[data-cr-failed="Settings"]');
    await notice.waitFor();
    expect(await shown()).toBe(0);
    await screenshot(t.page, 'lazy-dialog-failed-dark');
    await t.page.getByRole('button', { name: 'Close', exact: true }).click();
    await expect.poll(() => notice.count()).toBe(0);
    await expectOnlyLaterKeyReachesOutput();
  });
});
