import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot } from './harness';
import { holdCalls, useOperatorPage, type Call, type OpenOptions } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

const theme = (id: string, name: string, extra: Record<string, unknown> = {}) => ({
  id, name, fontFamily: 'Inter, system-ui, sans-serif', fontSizePercent: 100, fontWeight: '700', textColor: '#FFFFFF',
  textShadow: '0 2px 12px rgba(0,0,0,0.9)', bgColor: '#0B1B3A', bgMediaId: null, bgMediaType: null, bgFill: 'cover',
  hAlign: 'center', vAlign: 'center', paddingPercent: 8, refPosition: 'bottom-right', refFontSizePercent: 100,
  transitionType: 'fade', transitionMs: 300, isBuiltin: false, ...extra,
});

const THEMES = [
  theme('theme_builtin_warm', 'Worship Dawn', { isBuiltin: true, bgMediaId: 'bg-dawn', bgMediaType: 'image' }),
  theme('th-evening', 'Evening <b>service</b> with a rather long name that will not fit', { textColor: '#F5D67B', bgColor: '#7C2D12', textShadow: null }),
];
const MEDIA = [
  { id: 'bg-dawn', fileName: 'dawn.png', mediaType: 'image', durationS: null, width: 1920, height: 1080, sizeBytes: 1, hasThumbnail: true, createdAt: '2026-01-01T00:00:00Z', isBundled: true },
  { id: 'vid-1', fileName: 'waves.mp4', mediaType: 'video', durationS: 12, width: null, height: null, sizeBytes: 1, hasThumbnail: false, createdAt: '2026-01-01T00:00:00Z', isBundled: false },
  { id: 'logo', fileName: 'logo.png', mediaType: 'image', durationS: null, width: 400, height: 400, sizeBytes: 1, hasThumbnail: false, createdAt: '2026-01-01T00:00:00Z', isBundled: false },
];
const REPLIES = {
  'themes:list': JSON.stringify(THEMES),
  'themes:defaults': JSON.stringify({ song: 'th-evening', scripture: 'theme_builtin_warm', sermon: null }),
  'media:list': JSON.stringify(MEDIA),
  'themes:save': '"th-new"',
};

const commands = () => op().commands();
const toastTexts = () => op().toastTexts();
const card = (id: string) => page.locator(`[data-cr-theme="${id}"]`);
const editor = () => page.locator('[data-cr-overlay="Theme editor"]');
const slider = (key: string) => editor().locator(`[data-cr-slider="${key}"]`);
const sent = (cmd: string) => commands().then((c: Call[]) => c.filter((x) => x.cmd === cmd));

async function openThemes(o: OpenOptions = {}) {
  await op().open({ ...o, replies: { ...REPLIES, ...o.replies } });
  await op().button('Themes').click();
  await page.waitForSelector('.op-th-panel');
}

async function newFromTemplate(label: string) {
  await op().button('New theme').click();
  await page.getByRole('dialog', { name: 'Start from a template' }).getByRole('button', { name: label }).click();
  await editor().waitFor();
}

describe('themes panel', () => {
  it('lists the themes with badge, default chips and delete rules; names stay text', async () => {
    await openThemes();
    await expect.poll(() => card('theme_builtin_warm').locator('[aria-pressed="true"]').allTextContents()).toEqual(['Scripture']);
    expect(await card('th-evening').locator('[aria-pressed="true"]').allTextContents()).toEqual(['Songs']);
    expect(await card('theme_builtin_warm').locator('.op-th-badge').textContent()).toBe('Built-in');
    expect(await card('th-evening').locator('.op-th-badge').count()).toBe(0);
    const name = card('th-evening').locator('.op-th-name');
    expect([await name.textContent(), await name.getAttribute('title')]).toEqual([THEMES[1].name, THEMES[1].name]);
    expect(await name.evaluate((e) => e.scrollWidth > e.clientWidth)).toBe(true);

    const builtinDelete = card('theme_builtin_warm').locator('.op-th-delete');
    expect(await builtinDelete.isDisabled()).toBe(true);
    expect(await builtinDelete.getAttribute('title')).toBe('Built-in themes cannot be deleted');
    expect(await builtinDelete.evaluate((e) => getComputedStyle(e).opacity)).toBe('0.3');
    expect(await card('th-evening').locator('.op-th-delete').getAttribute('title')).toBe('Delete');
    expect(await card('th-evening').locator('[data-cr-chip="sermon"]').getAttribute('title')).toBe('Set as the default theme for sermon');
    // The card's thumbnail is the shared renderer with the sample lines and the theme's background.
    expect(await card('theme_builtin_warm').locator('[data-cr-fit]').textContent()).toBe('Amazing grace,\nhow sweet the sound');
    expect(await card('theme_builtin_warm').locator('[data-cr-background] img').getAttribute('src')).toBe('http://127.0.0.1:4319/media/bg-dawn');
    await screenshot(page, 'themes-panel-dark');
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
    await screenshot(page, 'themes-panel-light');
  });

  it('shows "No themes yet." without themes', async () => {
    await openThemes({ replies: { 'themes:list': '[]' } });
    expect(await page.locator('.op-th-panel .op-empty').textContent()).toBe('No themes yet.');
  });

  it('sets a default with the theme, clears it on a second click, and asks the defaults again each time', async () => {
    await openThemes();
    await expect.poll(() => sent('themes:defaults').then((c) => c.length)).toBe(1);
    await card('th-evening').locator('[data-cr-chip="song"]').click();
    await card('th-evening').locator('[data-cr-chip="sermon"]').click();
    await expect.poll(() => sent('themes:setDefault')).toEqual([
      { cmd: 'themes:setDefault', args: { type: 'song', themeId: null } },
      { cmd: 'themes:setDefault', args: { type: 'sermon', themeId: 'th-evening' } },
    ]);
    await expect.poll(() => sent('themes:defaults').then((c) => c.length)).toBe(3);
  });

  it('deletes after the question, reloads the list and asks the defaults again', async () => {
    await openThemes();
    await card('th-evening').locator('.op-th-delete').click();
    const question = page.locator('[data-cr-confirm]');
    expect(await question.locator('.op-confirm-title').textContent()).toBe('Delete theme');
    expect(await question.locator('.op-confirm-message').textContent()).toBe(`Delete theme “${THEMES[1].name}”?`);
    await op().clearCommands();
    await question.getByRole('button', { name: 'Delete' }).click();
    await expect.poll(toastTexts).toEqual([`Deleted “${THEMES[1].name}”`]);
    await expect.poll(() => commands().then((c) => c.map((x) => x.cmd))).toEqual(['themes:delete', 'themes:list', 'themes:defaults']);
    expect((await sent('themes:delete'))[0].args).toEqual({ id: 'th-evening' });
  });

  it.each([
    ['a chip', 'themes:setDefault', '', 'Could not change the default theme'],
    ['a deletion', 'themes:delete', 'Error: Built-in themes cannot be deleted', 'Built-in themes cannot be deleted'],
    ['a deletion without text', 'themes:delete', '', 'Could not delete this theme'],
  ])('a failed command from %s shows its notice', async (_name, cmd, error, shown) => {
    await openThemes({ errors: { [cmd]: error }, settings: { confirmBeforeDelete: false } });
    await op().clearCommands();
    if (cmd === 'themes:setDefault') await card('th-evening').locator('[data-cr-chip="song"]').click();
    else await card('th-evening').locator('.op-th-delete').click();
    await expect.poll(toastTexts).toEqual([shown]);
    expect((await commands()).some((c) => c.cmd === 'themes:list')).toBe(false);
  });
});

describe('template picker and theme editor', () => {
  it('offers six templates; "Warm" saved unchanged creates a new theme with its values', async () => {
    await openThemes();
    await op().button('New theme').click();
    const picker = page.getByRole('dialog', { name: 'Start from a template' });
    expect(await picker.locator('.op-th-template-label').allTextContents()).toEqual(['Classic', 'Warm', 'Bright', 'Sunset', 'Serene', 'Elegant']);
    await screenshot(page, 'themes-templates');
    await picker.getByRole('button', { name: 'Warm' }).click();
    expect(await picker.count()).toBe(0);
    expect(await editor().locator('.op-dialog-title').textContent()).toBe('New theme');
    await op().clearCommands();
    await op().button('Save theme').click();
    await expect.poll(toastTexts).toEqual(['Theme saved']);
    expect(await editor().count()).toBe(0);
    expect(await commands()).toEqual([
      {
        cmd: 'themes:save',
        args: {
          theme: {
            id: '', name: 'Warm — Gold on Deep Blue', fontFamily: 'Inter, system-ui, sans-serif', fontSizePercent: 100,
            fontWeight: '700', textColor: '#F5D67B', textShadow: '0 2px 12px rgba(0,0,0,0.9)', bgColor: '#0B1B3A',
            bgMediaId: null, bgMediaType: null, bgFill: 'cover', hAlign: 'center', vAlign: 'center', paddingPercent: 8,
            refPosition: 'bottom-right', refFontSizePercent: 100, transitionType: 'fade', transitionMs: 300, isBuiltin: false,
          },
        },
      },
      { cmd: 'themes:list', args: {} },
    ]);
  });

  it('closes the picker with Escape, its close button and the backdrop', async () => {
    await openThemes();
    const picker = page.getByRole('dialog', { name: 'Start from a template' });
    for (const close of [
      () => page.keyboard.press('Escape'),
      () => picker.getByRole('button', { name: 'Close' }).click(),
      () => page.mouse.click(10, 10),
    ]) {
      await op().button('New theme').click();
      await picker.waitFor();
      await close();
      await expect.poll(() => picker.count()).toBe(0);
    }
    // Escape went to the picker, not to the shell's "clear".
    expect((await commands()).some((c) => c.cmd === 'controller:outputMode')).toBe(false);
  });

  it('labels the speed, disables it under "none", and replays the transition on a change', async () => {
    await openThemes();
    await card('th-evening').getByRole('button', { name: 'Edit' }).click();
    expect(await editor().locator('.op-dialog-title').textContent()).toBe('Edit theme');
    const speedLabel = () => slider('transitionMs').locator('xpath=..').locator('.op-field-label').textContent();
    const shownLines = () => editor().locator('[data-cr-preview] [data-cr-layer="in"] [data-cr-fit]').last().textContent();
    expect([await speedLabel(), await shownLines()]).toEqual(['Speed · 300ms (fast)', 'Amazing grace,\nhow sweet the sound']);
    // Each change of the speed plays the transition with the other sample lines.
    await slider('transitionMs').fill('600');
    expect([await speedLabel(), await shownLines()]).toEqual(['Speed · 600ms', 'that saved a wretch\nlike me']);
    await slider('transitionMs').fill('900');
    expect([await speedLabel(), await shownLines()]).toEqual(['Speed · 900ms (slow)', 'Amazing grace,\nhow sweet the sound']);
    const replay = editor().getByRole('button', { name: 'Preview' });
    expect(await replay.getAttribute('title')).toBe('Replay the transition');
    await replay.click();
    expect(await shownLines()).toBe('that saved a wretch\nlike me');

    await editor().getByLabel('Transition').selectOption('none');
    expect(await slider('transitionMs').isDisabled()).toBe(true);
    expect(await slider('transitionMs').locator('xpath=..').evaluate((e) => getComputedStyle(e).opacity)).toBe('0.3');
    // With no transition the preview keeps no outgoing layer.
    expect(await editor().locator('[data-cr-preview] [data-cr-layer="out"]').count()).toBe(0);
  });

  it('a video background turns Tile into cover and drops Tile; None hides the fill and saves no file', async () => {
    await openThemes();
    await card('th-evening').getByRole('button', { name: 'Edit' }).click();
    const picker = editor().locator('[data-cr-bg-picker]');
    await expect.poll(() => picker.locator('button').count()).toBe(4);
    expect(await editor().getByLabel('Background fill').count()).toBe(0);
    await picker.getByRole('button', { name: 'dawn.png' }).click();
    const fill = editor().getByLabel('Background fill');
    expect(await fill.locator('option').allTextContents()).toEqual(['Fill (cover)', 'Fit (contain)', 'Tile']);
    await fill.selectOption('tile');
    expect(await editor().locator('[data-cr-preview] [data-cr-background] > div').evaluate((e) => e.style.backgroundRepeat)).toBe('repeat');
    await picker.getByRole('button', { name: 'waves.mp4' }).click();
    expect(await fill.inputValue()).toBe('cover');
    expect(await fill.locator('option').allTextContents()).toEqual(['Fill (cover)', 'Fit (contain)']);
    expect(await picker.getByRole('button', { name: 'waves.mp4' }).getAttribute('aria-pressed')).toBe('true');
    expect(await editor().locator('[data-cr-preview] video').getAttribute('src')).toBe('http://127.0.0.1:4319/media/vid-1');
    await picker.getByRole('button', { name: 'None' }).click();
    expect(await fill.count()).toBe(0);
    await op().clearCommands();
    await op().button('Save theme').click();
    await expect.poll(() => sent('themes:save')).toHaveLength(1);
    const saved = (await sent('themes:save'))[0].args.theme as Record<string, unknown>;
    expect([saved.id, saved.bgMediaId, saved.bgMediaType, saved.bgFill]).toEqual(['th-evening', null, null, 'cover']);
  });

  it('keeps Save disabled for a blank name, stores a name with blanks as typed, and changes the shadow', async () => {
    await openThemes();
    await card('theme_builtin_warm').getByRole('button', { name: 'Edit' }).click();
    const name = editor().getByLabel('Name');
    await name.fill('   ');
    expect(await op().button('Save theme').isDisabled()).toBe(true);
    await name.fill('  Dawn  ');
    await editor().getByLabel('Soft text shadow (keep on when text sits on a background)').uncheck();
    await editor().getByRole('button', { name: 'top-left' }).click();
    expect(await editor().getByRole('button', { name: 'top-left' }).getAttribute('aria-pressed')).toBe('true');
    await op().button('Save theme').click();
    await expect.poll(() => sent('themes:save')).toHaveLength(1);
    const saved = (await sent('themes:save'))[0].args.theme as Record<string, unknown>;
    expect([saved.id, saved.name, saved.textShadow, saved.refPosition, saved.bgMediaId, saved.isBuiltin]).toEqual(['theme_builtin_warm', '  Dawn  ', null, 'top-left', 'bg-dawn', false]);
  });

  it('a failed save shows "Could not save the theme" and keeps the editor open with the changes', async () => {
    await openThemes({ errors: { 'themes:save': '' } });
    await newFromTemplate('Sunset');
    await editor().getByLabel('Name').fill('Youth night');
    await op().button('Save theme').click();
    await expect.poll(toastTexts).toEqual(['Could not save the theme']);
    expect(await editor().getByLabel('Name').inputValue()).toBe('Youth night');
    expect(await op().button('Save theme').isEnabled()).toBe(true);
    expect(await sent('themes:list')).toHaveLength(1);
  });

  it('a double click on Save stores the theme once, and the buttons wait for the answer', async () => {
    await openThemes();
    await newFromTemplate('Serene');
    const saves = await holdCalls(page, 'themes:save');
    await op().button('Save theme').dblclick();
    await expect.poll(() => saves.args().then((a) => a.length)).toBe(1);
    expect(await op().button('Save theme').isDisabled()).toBe(true);
    await saves.reply(0, { ok: true, value: 'th-new' });
    await expect.poll(() => editor().count()).toBe(0);
    expect(await saves.args()).toHaveLength(1);
  });

  it('closes at once without changes; with changes it asks before dropping them', async () => {
    await openThemes();
    await newFromTemplate('Classic');
    await page.keyboard.press('Escape');
    await expect.poll(() => editor().count()).toBe(0);

    await newFromTemplate('Classic');
    await editor().getByLabel('Horizontal').selectOption('left');
    await page.mouse.click(5, 5);
    const question = page.locator('[data-cr-confirm]');
    expect(await question.locator('.op-confirm-title').textContent()).toBe('Discard changes');
    await question.getByRole('button', { name: 'Cancel' }).click();
    expect(await editor().getByLabel('Horizontal').inputValue()).toBe('left');
    await op().button('Cancel').click();
    await question.getByRole('button', { name: 'Discard' }).click();
    await expect.poll(() => editor().count()).toBe(0);
    expect(await sent('themes:save')).toEqual([]);
  });

  it('draws the editor with its preview (screenshots)', async () => {
    await openThemes();
    await card('theme_builtin_warm').getByRole('button', { name: 'Edit' }).click();
    await expect.poll(() => editor().locator('[data-cr-bg-picker] button').count()).toBe(4);
    await editor().getByRole('button', { name: 'center-left' }).click();
    await expect.poll(() => editor().locator('[data-cr-preview] img').evaluate((e: HTMLImageElement) => e.complete && e.naturalWidth > 0)).toBe(true);
    await screenshot(page, 'themes-editor-dark');
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
    await screenshot(page, 'themes-editor-light');
  });
});
