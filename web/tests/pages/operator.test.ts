import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { liveState, screenshot } from './harness';
import { useOperatorPage, type Call, type OpenOptions } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

const openOperator = (o: OpenOptions = {}) => op().open(o);
const commands = () => op().commands();
const clearCommands = () => op().clearCommands();
const itemCount = () => op().itemCount();
const button = (name: string) => op().button(name);
const pressed = (name: string) => button(name).getAttribute('aria-pressed');
const toastTexts = () => page.locator('[data-cr-toast]').allTextContents();

describe('operator window: top bar', () => {
  it('starts offline with no state, then follows the live channel; loads songs, themes and settings once', async () => {
    t.channel.accepting = false;
    await openOperator({ state: null, settings: { uiTheme: 'light', uiFontScale: 1.25 } });
    expect(await itemCount()).toBe('0 items');
    await expect.poll(() => page.locator('.op-connection').textContent()).toBe('Offline');
    expect(await page.locator('.op-connection').evaluate((e) => getComputedStyle(e).color)).toBe('rgb(211, 48, 54)');
    expect(await pressed('Clear')).toBe('true');
    expect(await pressed('Logo')).toBe('false');
    expect(await page.locator('.op-announce .op-tb-button').textContent()).toBe('Announcement');
    expect(await page.locator('.op-logo').evaluate((e: HTMLImageElement) => [e.alt, e.naturalWidth])).toEqual(['Cantoradiant', 256]);

    const loads = (await commands()).filter((c) => ['songs:list', 'themes:list', 'settings:getAll'].includes(c.cmd));
    expect(loads).toEqual([
      { cmd: 'songs:list', args: { q: null } },
      { cmd: 'themes:list', args: {} },
      { cmd: 'settings:getAll', args: {} },
    ]);
    await expect.poll(() => page.evaluate(() => document.documentElement.getAttribute('data-theme'))).toBe('light');
    expect(await page.evaluate(() => document.documentElement.style.fontSize)).toBe('17.5px');

    t.channel.accepting = true;
    await expect.poll(() => page.locator('.op-connection').textContent(), { timeout: 10000 }).toBe('Live server');
    expect(t.channel.received[0]).toBe('{"t":"hello","role":"control"}');
    t.channel.send(liveState({ outputMode: 'blank' }));
    await expect.poll(() => itemCount()).toBe('3 items');
    expect(await pressed('Black')).toBe('true');
    expect(await pressed('Clear')).toBe('false');
    await screenshot(page, 'operator-shell');
  });

  it('toggles the output from the buttons against the last state received; Go Live steps on', async () => {
    await openOperator({ state: liveState({ outputMode: 'logo' }) });
    await clearCommands();
    await button('Logo').click();
    await button('Black').click();
    await button('Go Live').click();
    expect(await button('Logo').getAttribute('title')).toBe('Logo (L / F1) — click again to go back to Live');
    expect(await button('Go Live').getAttribute('title')).toBe('Go Live (advance with Space)');
    await expect.poll(commands).toEqual([
      { cmd: 'controller:outputMode', args: { mode: 'live' } },
      { cmd: 'controller:outputMode', args: { mode: 'blank' } },
      { cmd: 'controller:next', args: {} },
    ]);
  });

  it.each([
    ['stage off, two displays', false, 2, false],
    ['stage on, one display', true, 1, false],
    ['stage on, two displays', true, 2, true],
  ] as const)('shows the Stage button only with the setting and a second display: %s', async (_name, stageEnabled, displays, shown) => {
    const list = Array.from({ length: displays }, (_, i) => ({ id: i + 1, label: `D${i}`, bounds: { x: 0, y: 0, width: 1920, height: 1080 }, isPrimary: i === 0 }));
    await openOperator({ settings: { stageEnabled }, replies: { 'displays:list': JSON.stringify(list), 'stage:isOpen': 'false' } });
    await expect.poll(() => commands().then((c) => c.some((x) => x.cmd === 'displays:list'))).toBe(true);
    // The display answer came back at once; a later state message shows it has been drawn.
    t.channel.send(liveState({ rev: 2, schedule: liveState().schedule.slice(0, 1) }));
    await expect.poll(() => itemCount()).toBe('1 items');
    expect(await button('Stage').count()).toBe(shown ? 1 : 0);
  });

  it('marks the Stage button from the stage:open event and shows a failed toggle', async () => {
    const two = JSON.stringify([1, 2].map((id) => ({ id, label: `D${id}`, bounds: { x: 0, y: 0, width: 1, height: 1 }, isPrimary: id === 1 })));
    await openOperator({
      settings: { stageEnabled: true },
      replies: { 'displays:list': two, 'stage:isOpen': 'false' },
      errors: { 'stage:toggle': 'Error: ' },
    });
    await expect.poll(() => pressed('Stage')).toBe('false');
    await page.evaluate(() => (window as unknown as { __crDispatchEvent: (e: string, p: string) => void }).__crDispatchEvent('stage:open', 'true'));
    await expect.poll(() => pressed('Stage')).toBe('true');
    await button('Stage').click();
    await expect.poll(toastTexts).toEqual(['Could not toggle the stage display']);
  });
});

describe('operator window: announcement menu', () => {
  const ANNOUNCEMENTS = JSON.stringify([
    { id: 'a1', title: 'Welcome' },
    { id: 'a2', title: 'Potluck after the service' },
  ]);
  const banner = { id: 'a2', title: 'Potluck after the service', config: { messages: ['Bring a dish'], position: 'bottom', bgColor: '#000', textColor: '#fff', mode: 'static', intervalSeconds: 0, visibleSeconds: 0, marqueeSeconds: 0 } };

  it('names the showing banner, starts and stops announcements, and closes on a press outside', async () => {
    await openOperator({ state: liveState({ banner }), replies: { 'presentations:listAnnouncements': ANNOUNCEMENTS } });
    const toggle = page.locator('.op-announce .op-tb-button');
    expect(await toggle.textContent()).toBe('Announcement — Potluck after the service');
    expect(await toggle.getAttribute('title')).toBe('Potluck after the service is showing — click to manage');
    expect(await toggle.getAttribute('aria-pressed')).toBe('true');

    await clearCommands();
    await toggle.click();
    const menu = page.locator('[data-cr-announce-menu]');
    await expect.poll(() => menu.locator('.op-announce-row').allTextContents()).toEqual(['WelcomeStart', 'Potluck after the serviceStop']);
    await screenshot(page, 'operator-announcements');
    await menu.getByRole('button', { name: 'Start' }).click();
    await menu.getByRole('button', { name: 'Stop' }).click();
    await expect.poll(() => commands().then((c) => c.filter((x) => x.cmd === 'controller:setBanner'))).toEqual([
      { cmd: 'controller:setBanner', args: { presentationId: 'a1' } },
      { cmd: 'controller:setBanner', args: { presentationId: null } },
    ]);

    // The editor opened from the menu counts as inside it.
    await menu.getByRole('button', { name: 'Edit' }).first().click();
    await page.locator('[data-cr-overlay="Announcement editor"] .op-dialog').click({ position: { x: 10, y: 10 } });
    expect(await menu.count()).toBe(1);
    await page.keyboard.press('Escape');
    expect(await page.locator('[data-cr-overlay]').count()).toBe(0);

    await page.locator('.op-rail-header').click();
    expect(await menu.count()).toBe(0);
    await toggle.click();
    await expect.poll(() => commands().then((c) => c.filter((x) => x.cmd === 'presentations:listAnnouncements').length)).toBe(2);
  });

  it('stays open while a notice or a confirmation is pressed', async () => {
    await openOperator({ replies: { 'presentations:listAnnouncements': ANNOUNCEMENTS } });
    await page.locator('.op-announce .op-tb-button').click();
    await page.locator('[data-cr-announce-menu]').waitFor();
    await page.evaluate(() => {
      const stack = document.querySelector('.op-toasts')!;
      const fake = document.createElement('div');
      fake.setAttribute('data-cr-toast', '');
      fake.className = 'op-toast';
      fake.textContent = 'a notice';
      stack.append(fake);
      const confirm = document.createElement('div');
      confirm.setAttribute('data-cr-confirm', '');
      confirm.id = 'fake-confirm';
      confirm.textContent = 'a question';
      document.body.append(confirm);
    });
    await page.locator('[data-cr-toast]', { hasText: 'a notice' }).dispatchEvent('mousedown');
    await page.locator('#fake-confirm').dispatchEvent('mousedown');
    expect(await page.locator('[data-cr-announce-menu]').count()).toBe(1);
    await page.mouse.click(700, 500);
    await expect.poll(() => page.locator('[data-cr-announce-menu]').count()).toBe(0);
  });

  it.each([
    ['a new announcement', 'New announcement', null, '"a-new"', true],
    ['the showing one', 'Edit', banner, '"a2"', true],
    ['one that is not showing', 'Edit', null, '"a1"', false],
  ] as const)('closes once its editor has started %s, and only then', async (_name, opener, showing, savedId, closes) => {
    await openOperator({
      state: liveState({ banner: showing }),
      replies: {
        'presentations:listAnnouncements': ANNOUNCEMENTS,
        'presentations:get': JSON.stringify({ id: 'a1', type: 'announcement', title: 'Welcome', themeId: null, folderId: null, payload: '{"messages":["Hi"]}', createdAt: '', updatedAt: '' }),
        'presentations:saveAnnouncement': savedId,
      },
    });
    await page.locator('.op-announce .op-tb-button').click();
    const menu = page.locator('[data-cr-announce-menu]');
    await expect.poll(() => menu.locator('.op-announce-row').count()).toBe(2);
    await menu.getByRole('button', { name: opener }).last().click();
    const editor = page.getByRole('dialog', { name: opener === 'Edit' ? 'Edit announcement' : 'New announcement' });
    await editor.getByLabel('Name', { exact: true }).fill('Notices');
    await editor.getByLabel('Messages (one per line)', { exact: true }).fill('Coffee after the service');
    await clearCommands();
    await editor.getByRole('button', { name: 'Save', exact: true }).click();
    await expect.poll(() => editor.count()).toBe(0);
    // The reload of the list follows the save, and the banner call before the menu closes.
    await expect.poll(() => commands().then((c) => c.map((x) => x.cmd))).toContain('presentations:listAnnouncements');
    if (closes) {
      await expect.poll(() => menu.count()).toBe(0);
      expect((await commands()).filter((c) => c.cmd === 'controller:setBanner')).toEqual([{ cmd: 'controller:setBanner', args: { presentationId: JSON.parse(savedId) } }]);
    } else {
      await expect.poll(() => menu.locator('.op-announce-row').count()).toBe(2);
      expect(await menu.count()).toBe(1);
    }
  });

  it('says so when there is no saved announcement', async () => {
    await openOperator({ replies: { 'presentations:listAnnouncements': '[]' } });
    const toggle = page.locator('.op-announce .op-tb-button');
    expect(await toggle.getAttribute('title')).toBe('Start an announcement overlay');
    await toggle.click();
    await expect.poll(() => page.locator('.op-announce-empty').textContent()).toBe('No saved announcements yet.');
    await toggle.click();
    expect(await page.locator('[data-cr-announce-menu]').count()).toBe(0);
  });
});

describe('operator window: keyboard', () => {
  it('maps the shortcut keys to live commands, whatever the modifier', async () => {
    await openOperator();
    const cases: Array<[string, Call]> = [
      ['Space', { cmd: 'controller:next', args: {} }],
      ['ArrowRight', { cmd: 'controller:next', args: {} }],
      ['ArrowLeft', { cmd: 'controller:prev', args: {} }],
      ['l', { cmd: 'controller:outputMode', args: { mode: 'logo' } }],
      ['Shift+L', { cmd: 'controller:outputMode', args: { mode: 'logo' } }],
      ['F1', { cmd: 'controller:outputMode', args: { mode: 'logo' } }],
      ['b', { cmd: 'controller:outputMode', args: { mode: 'blank' } }],
      ['Control+b', { cmd: 'controller:outputMode', args: { mode: 'blank' } }],
      ['F2', { cmd: 'controller:outputMode', args: { mode: 'blank' } }],
      ['Alt+c', { cmd: 'controller:outputMode', args: { mode: 'clear' } }],
      ['F3', { cmd: 'controller:outputMode', args: { mode: 'clear' } }],
      ['Escape', { cmd: 'controller:outputMode', args: { mode: 'clear' } }],
    ];
    for (const [key, call] of cases) {
      await clearCommands();
      await page.keyboard.press(key);
      await expect.poll(commands, { message: key }).toEqual([call]);
    }

    // With the logo showing, L goes back to the live slide; so does C while clear.
    t.channel.send(liveState({ outputMode: 'logo', rev: 2 }));
    await expect.poll(() => pressed('Logo')).toBe('true');
    await clearCommands();
    await page.keyboard.press('l');
    t.channel.send(liveState({ outputMode: 'clear', rev: 3 }));
    await expect.poll(() => pressed('Clear')).toBe('true');
    await page.keyboard.press('C');
    await expect.poll(commands).toEqual([
      { cmd: 'controller:outputMode', args: { mode: 'live' } },
      { cmd: 'controller:outputMode', args: { mode: 'live' } },
    ]);

    // A focused button does not keep Space from stepping on.
    await button('Songs').focus();
    await clearCommands();
    await page.keyboard.press('Space');
    await expect.poll(commands).toEqual([{ cmd: 'controller:next', args: {} }]);
  });

  it('leaves typed keys to a text field', async () => {
    await openOperator();
    await page.getByPlaceholder('Search songs…').focus();
    await clearCommands();
    await page.keyboard.type('bl c');
    await page.keyboard.press('Control+k');
    await page.keyboard.press('ArrowLeft');
    expect(await page.getByPlaceholder('Search songs…').inputValue()).toBe('bl c');
    await expect.poll(commands).toEqual(['b', 'bl', 'bl ', 'bl c'].map((q) => ({ cmd: 'songs:list', args: { q } })));
  });

  it('leaves the keys of a focused select, slider, checkbox, radio, colour or number input to it, and skips handled keys', async () => {
    await openOperator();
    await page.evaluate(() => {
      const box = document.createElement('div');
      box.id = 'controls';
      box.innerHTML =
        '<select id="c-select"><option>a</option><option>b</option></select>' +
        '<input id="c-range" type="range" min="0" max="10" value="5">' +
        '<input id="c-checkbox" type="checkbox"><input id="c-radio" type="radio" name="r">' +
        '<input id="c-color" type="color"><input id="c-number" type="number" value="3">' +
        '<button id="c-handled">handled</button>';
      document.body.append(box);
      document.getElementById('c-handled')!.addEventListener('keydown', (e) => e.preventDefault());
    });
    for (const id of ['c-select', 'c-range', 'c-checkbox', 'c-radio', 'c-color', 'c-number', 'c-handled']) {
      await page.locator(`#${id}`).focus();
      await clearCommands();
      // Space would open the colour chooser, which then keeps the keys that follow.
      const keys = id === 'c-color' ? ['b', 'ArrowLeft', 'ArrowRight', 'l'] : ['b', 'ArrowLeft', 'ArrowRight', 'Space', 'l'];
      for (const key of keys) await page.keyboard.press(key);
      // A later key outside the controls shows that the presses above were all seen.
      await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
      await page.keyboard.press('F3');
      await expect.poll(commands, { message: id }).toEqual([{ cmd: 'controller:outputMode', args: { mode: 'clear' } }]);
    }
  });

  it.each(['Settings', 'Countdown'])('closes the %s dialog with Escape and leaves the output alone', async (name) => {
    await openOperator();
    if (name === 'Settings') await button('Settings').click();
    else await page.locator('.op-tb-button', { hasText: 'Countdown' }).click();
    const overlay = page.locator(`[data-cr-overlay="${name}"]`);
    await overlay.waitFor();
    await clearCommands();
    await page.keyboard.press('Escape');
    await expect.poll(() => overlay.count()).toBe(0);
    await page.keyboard.press('Escape');
    await expect.poll(commands).toEqual([{ cmd: 'controller:outputMode', args: { mode: 'clear' } }]);
  });
});

describe('operator window: keys under dialogs', () => {
  const LIVE_KEYS = ['Space', 'ArrowRight', 'ArrowLeft', 'l', 'b', 'c', 'F1', 'F2', 'F3'];
  const liveCommands = () => commands().then((c) => c.filter((x) => x.cmd.startsWith('controller:')));
  const focused = () => page.evaluate(() => document.activeElement?.closest('[data-cr-overlay]')?.getAttribute('aria-label') ?? document.activeElement?.tagName);
  const overlays = () => page.locator('[data-cr-overlay], [data-cr-confirm]');
  const editor = () => page.getByRole('dialog', { name: 'New song' });
  const question = () => page.getByRole('alertdialog');

  // A later key in the main window shows that the keys before it were all seen.
  async function expectNoLiveCommandBefore() {
    await expect.poll(() => overlays().count()).toBe(0);
    await page.keyboard.press('F2');
    await expect.poll(liveCommands).toEqual([{ cmd: 'controller:outputMode', args: { mode: 'blank' } }]);
  }

  it.each([
    ['the settings dialog', () => button('Settings').click()],
    ['the countdown dialog', () => page.locator('.op-tb-button', { hasText: 'Countdown' }).click()],
    ['the song editor', () => button('New song').click()],
  ] as const)('keeps the live keys off the output while %s is open; Escape closes it alone', async (_name, openIt) => {
    await openOperator();
    await openIt();
    await overlays().first().waitFor();
    await clearCommands();
    for (const key of LIVE_KEYS) await page.keyboard.press(key);
    // Also with the focus on no element at all, after a click on the title.
    await page.locator('[data-cr-overlay] .op-dialog-title').click();
    for (const key of LIVE_KEYS) await page.keyboard.press(key);
    expect(await overlays().count()).toBe(1);
    await page.keyboard.press('Escape');
    await expectNoLiveCommandBefore();
  });

  it('a confirmation over an editor: Space and Enter press its buttons, the focus stays inside, Escape closes only it', async () => {
    await openOperator();
    await button('New song').click();
    await editor().getByLabel('Title', { exact: true }).fill('Draft');
    await clearCommands();
    await page.keyboard.press('Escape');
    await question().waitFor();
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Discard');
    // Tab and Shift+Tab go round its two buttons and never leave it.
    for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
      await page.keyboard.press(key);
      expect(await page.evaluate(() => !!document.activeElement?.closest('[data-cr-confirm]')), key).toBe(true);
    }
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Cancel');
    await page.keyboard.press('Enter');
    await expect.poll(() => question().count()).toBe(0);
    expect(await editor().count()).toBe(1);

    // Escape in the editor asks again, each time; Escape in the question closes only it.
    for (let i = 0; i < 2; i++) {
      await page.keyboard.press('Escape');
      await question().waitFor();
      await page.keyboard.press('Escape');
      await expect.poll(() => question().count()).toBe(0);
      expect(await editor().count()).toBe(1);
      expect(await focused()).toBe('New song');
    }
    await page.keyboard.press('Escape');
    await question().waitFor();
    await page.keyboard.press('Space');
    await expect.poll(() => editor().count()).toBe(0);
    await expectNoLiveCommandBefore();
  });

  it('leaves the keys as they were in the main window once the dialogs are closed', async () => {
    await openOperator();
    await button('Settings').click();
    await expect.poll(() => overlays().count()).toBe(1);
    await page.keyboard.press('Escape');
    await expect.poll(() => overlays().count()).toBe(0);
    await clearCommands();
    await page.keyboard.press('Space');
    await page.keyboard.press('Escape');
    await expect.poll(liveCommands).toEqual([
      { cmd: 'controller:next', args: {} },
      { cmd: 'controller:outputMode', args: { mode: 'clear' } },
    ]);
  });
});

describe('operator window: resource rail', () => {
  it('switches tabs, each starting afresh', async () => {
    await openOperator();
    expect(await page.locator('.op-rail-header').textContent()).toBe('Songs');
    await page.getByPlaceholder('Search songs…').fill('grace');
    const tab = (name: string) => page.locator(`.op-rail-tab[aria-label="${name}"]`);
    for (const name of ['Scripture', 'Sermons', 'Media', 'Themes']) {
      await tab(name).click();
      expect(await page.locator('.op-rail-header').textContent()).toBe(name);
      expect(await page.locator(`[data-cr-tab="${name.toLowerCase()}"]`).count()).toBe(1);
      expect(await tab(name).getAttribute('aria-pressed')).toBe('true');
      expect(await tab(name).evaluate((e) => getComputedStyle(e).backgroundColor)).toBe('rgba(79, 140, 255, 0.15)');
      expect(await page.getByPlaceholder('Search songs…').count()).toBe(0);
    }
    await tab('Songs').click();
    expect(await page.getByPlaceholder('Search songs…').inputValue()).toBe('');
    expect(await button('Songs').getAttribute('title')).toBe('Songs');
  });

  it('lists songs; a click opens the editor after 250 ms, a double-click adds once and opens nothing', async () => {
    await openOperator({ clock: true });
    const rows = page.locator('[data-cr-song]');
    expect(await rows.allTextContents()).toEqual(['Amazing GraceJohn Newton', 'Be Thou My Vision—']);
    expect(await rows.first().getAttribute('title')).toBe('Double-click to add to schedule · single-click to edit');
    const editor = page.locator('[data-cr-overlay="Song editor"]');

    await rows.first().click();
    await page.clock.runFor(249);
    expect(await editor.count()).toBe(0);
    await page.clock.runFor(2);
    await expect.poll(() => editor.count()).toBe(1);
    await page.keyboard.press('Escape');
    await expect.poll(() => editor.count()).toBe(0);

    await clearCommands();
    await rows.nth(1).dblclick();
    await page.clock.runFor(1000);
    expect(await editor.count()).toBe(0);
    expect(await commands()).toEqual([{ cmd: 'schedule:addSong', args: { songId: 'song-2' } }]);

    await button('New song').click();
    await expect.poll(() => editor.count()).toBe(1);
  });

  it('says so when there is no song', async () => {
    await openOperator({ replies: { 'songs:list': '[]' } });
    expect(await page.locator('.op-empty').textContent()).toBe('No songs yet — click “New song”.');
  });

  it.each([
    [undefined, 288],
    ['1000', 420],
    ['239.5', 240],
    ['300', 300],
    ['wide', 288],
    ['0', 288],
    ['-20', 288],
  ])('takes the stored rail width %s as %i px', async (stored, width) => {
    await openOperator({ storage: stored === undefined ? {} : { 'cr.resourceRailWidth': stored } });
    expect((await page.locator('.op-rail').boundingBox())!.width).toBe(width);
  });

  it('drags the rail edge within its bounds and stores the width once the drag ends', async () => {
    await openOperator();
    const handle = page.locator('.op-rail-handle');
    expect(await handle.getAttribute('title')).toBe('Drag to resize');
    const box = (await handle.boundingBox())!;
    await page.mouse.move(box.x + 1, box.y + 200);
    await page.mouse.down();
    expect(await page.evaluate(() => document.body.style.cursor)).toBe('col-resize');
    await page.mouse.move(350, 300);
    expect((await page.locator('.op-rail').boundingBox())!.width).toBe(350);
    expect(await page.evaluate(() => localStorage.getItem('cr.resourceRailWidth'))).toBeNull();
    await page.mouse.move(0, 300);
    await page.mouse.up();
    expect((await page.locator('.op-rail').boundingBox())!.width).toBe(240);
    expect(await page.evaluate(() => localStorage.getItem('cr.resourceRailWidth'))).toBe('240');
    expect(await page.evaluate(() => [document.body.style.cursor, document.body.style.userSelect])).toEqual(['', '']);
  });
});

describe('operator window: toasts', () => {
  it('shows a failed add as an error toast that a click or 7 s removes', async () => {
    await openOperator({ clock: true, errors: { 'schedule:addSong': 'Error: command failed: Error:  No such song  ' } });
    const rows = page.locator('[data-cr-song]');
    for (let i = 0; i < 3; i++) await rows.first().dblclick();
    await expect.poll(toastTexts).toEqual(['No such song', 'No such song', 'No such song']);
    await screenshot(page, 'operator-toasts');
    const first = page.locator('[data-cr-toast="error"]').first();
    expect(await first.getAttribute('title')).toBe('Click to dismiss');
    expect(await first.evaluate((e) => getComputedStyle(e).borderColor)).toBe('rgb(229, 72, 77)');
    await first.click();
    expect((await toastTexts()).length).toBe(2);
    await page.clock.runFor(6900);
    expect((await toastTexts()).length).toBe(2);
    await page.clock.runFor(200);
    await expect.poll(toastTexts).toEqual([]);
  });
});
