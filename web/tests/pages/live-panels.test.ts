// The schedule, line-up switcher, slide grid and live panel on the fake facade and a
// scripted live channel.
import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { LiveState, ScheduleItemView, Slide } from '../../src/shared/types';
import { liveState, screenshot, SLIDES, THEME } from './harness';
import { useOperatorPage, type OpenOptions } from './operatorPage';
import { countDrawn, markDrawn } from './redraws';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

const open = (o: OpenOptions = {}) => op().open(o);
const commands = () => op().commands();
const clearCommands = () => op().clearCommands();
const toastTexts = () => op().toastTexts();
const sent = (cmd: string) => commands().then((c) => c.filter((x) => x.cmd === cmd));
const LIVE_COMMANDS = ['controller:next', 'controller:prev', 'controller:outputMode'];
const liveCommands = () => commands().then((c) => c.filter((x) => LIVE_COMMANDS.includes(x.cmd)));

const FIVE: ScheduleItemView[] = [
  { id: 'it-1', position: 0, type: 'song', title: 'Amazing Grace', slideCount: 4 },
  { id: 'it-2', position: 1, type: 'scripture', title: 'John 3:16-17', slideCount: 2 },
  { id: 'it-3', position: 2, type: 'sermon', title: 'Grace that finds us', slideCount: 12, presentationId: 'pr-3' },
  { id: 'it-4', position: 3, type: 'media', title: 'Sunrise loop', slideCount: 1, mediaFill: 'tile', mediaMuted: false },
  { id: 'it-5', position: 4, type: 'announcement', title: 'Welcome & notices', slideCount: 3 },
];
const PREVIEW: Slide[] = [
  { id: 'p-1', lines: ['For God so loved the world', 'that he gave his only Son'], label: 'John 3:16', theme: THEME },
  { id: 'p-2', lines: ['For God did not send his Son', 'into the world to condemn it'] },
];
const fiveRows = (extra: Partial<LiveState> = {}) =>
  liveState({ schedule: FIVE, activeItemIndex: 0, previewItemIndex: 1, previewSlides: PREVIEW, ...extra });

const row = (n: number) => page.locator('[data-cr-row]').nth(n - 1);
const rowTexts = () => page.locator('[data-cr-row] .lv-row-name').allTextContents();
const handle = (n: number) => row(n).locator('[data-cr-drag-handle]');
const push = async (state: LiveState) => {
  t.channel.send(state);
  await expect.poll(() => op().itemCount()).toBe(`${state.schedule.length} items`);
};

// Replaces the fake bridge's answer for one command from now on.
const reply = (cmd: string, json: string) =>
  page.evaluate(
    ([c, j]) => {
      const w = window as unknown as { crReplies?: Record<string, string>; webkit: { messageHandlers: { cr: { postMessage: (t: string) => Promise<string> } } } };
      const handler = w.webkit.messageHandlers.cr;
      if (!w.crReplies) {
        w.crReplies = {};
        const original = handler.postMessage;
        handler.postMessage = async (text: string) => {
          const reply = original(text);
          const cmd = (JSON.parse(text) as { cmd: string }).cmd;
          return cmd in w.crReplies! ? `{"ok":true,"value":${w.crReplies![cmd]}}` : reply;
        };
      }
      w.crReplies[c] = j;
    },
    [cmd, json] as const,
  );

describe('schedule rows', () => {
  it('shows each row with its position, icon, count and buttons; the live row marked, the previewed one tinted', async () => {
    await open({ state: fiveRows() });
    expect(await page.locator('[data-cr-panel="schedule"] .lv-header').textContent()).toBe('Scheduledrag the handle to reorder · dbl-click to go live');
    expect(await rowTexts()).toEqual(FIVE.map((r) => r.title));
    expect(await page.locator('.lv-position').allTextContents()).toEqual(['1', '2', '3', '4', '5']);
    expect(await page.locator('.lv-slide-count').allTextContents()).toEqual(['4 slides', '2 slides', '12 slides', '1 slides', '3 slides']);
    expect(await page.locator('[data-cr-row] [data-cr-type]').evaluateAll((l) => l.map((e) => e.getAttribute('data-cr-type')))).toEqual([
      'song', 'scripture', 'sermon', 'media', 'announcement',
    ]);
    expect(await row(1).locator('.lv-live-mark').textContent()).toBe('LIVE');
    expect(await page.locator('.lv-live-mark').count()).toBe(1);
    const tint = (n: number) => row(n).evaluate((e) => getComputedStyle(e).backgroundColor);
    expect(await tint(1)).toBe('rgba(229, 72, 77, 0.15)');
    expect(await tint(2)).toBe('rgba(79, 140, 255, 0.1)');
    expect(await handle(3).getAttribute('title')).toBe('Drag to reorder');
    expect(await page.getByRole('button', { name: 'Edit', exact: true }).count()).toBe(1);
    expect(await row(3).getByRole('button', { name: 'Edit' }).count()).toBe(1);
    expect(await page.locator('.lv-fill').count()).toBe(1);

    // Live and previewed on the same row: the live tint wins.
    await push(fiveRows({ rev: 2, activeItemIndex: 3, previewItemIndex: 3 }));
    expect(await tint(4)).toBe('rgba(229, 72, 77, 0.15)');
    expect(await row(4).locator('.lv-live-mark').count()).toBe(1);
    // Indexes past the end mark nothing.
    await push(fiveRows({ rev: 3, activeItemIndex: 9, previewItemIndex: 7 }));
    expect(await page.locator('.lv-live-mark, .lv-row-preview').count()).toBe(0);
  });

  it('previews on a click, goes live on a double click; the buttons keep their single clicks', async () => {
    await open({ state: fiveRows() });
    await clearCommands();
    await row(2).locator('.lv-row-name').click();
    await expect.poll(commands).toEqual([{ cmd: 'controller:selectPreview', args: { itemIndex: 1 } }]);

    // A double click: its first click previews, the second asks for nothing more.
    await clearCommands();
    await row(2).locator('.lv-row-name').dblclick();
    await expect.poll(() => sent('controller:goLive')).toHaveLength(1);
    expect(await commands()).toEqual([
      { cmd: 'controller:selectPreview', args: { itemIndex: 1 } },
      { cmd: 'controller:goLive', args: { itemIndex: 1, slideIndex: null } },
    ]);

    await clearCommands();
    const b = (n: number, name: string) => row(n).getByRole('button', { name, exact: true });
    await b(2, 'Move up').click();
    // The first row's Move up and the last row's Move down are dim and send nothing.
    await b(1, 'Move up').click({ force: true });
    await b(2, 'Move down').click();
    await b(5, 'Move down').click({ force: true });
    await b(4, 'Remove').click();
    await handle(3).click();
    await expect.poll(commands).toEqual([
      { cmd: 'schedule:moveItem', args: { itemId: 'it-2', newIndex: 0 } },
      { cmd: 'schedule:moveItem', args: { itemId: 'it-2', newIndex: 2 } },
      { cmd: 'schedule:removeItem', args: { itemId: 'it-4' } },
    ]);
    // No local reordering: the order is the state's until a new one arrives.
    expect(await rowTexts()).toEqual(FIVE.map((r) => r.title));

    // A double click on a button reaches the row.
    await clearCommands();
    await b(5, 'Move down').dblclick({ force: true });
    await expect.poll(() => sent('controller:goLive')).toEqual([{ cmd: 'controller:goLive', args: { itemIndex: 4, slideIndex: null } }]);

    await clearCommands();
    await b(3, 'Edit').click();
    await expect.poll(() => page.getByRole('dialog').count()).toBe(1);
    expect(await sent('controller:selectPreview')).toEqual([]);
  });

  it('removes without asking, whatever the setting', async () => {
    await open({ state: fiveRows(), settings: { confirmBeforeDelete: true } });
    await clearCommands();
    await row(1).getByRole('button', { name: 'Remove' }).click();
    await expect.poll(commands).toEqual([{ cmd: 'schedule:removeItem', args: { itemId: 'it-1' } }]);
    expect(await page.locator('[data-cr-confirm]').count()).toBe(0);
  });

  it('says how to fill an empty schedule; an unknown row kind gets the generic icon', async () => {
    await open({ state: liveState({ schedule: [], activeItemIndex: -1, currentSlideIndex: -1, activeSlides: [] }) });
    expect(await page.locator('[data-cr-panel="schedule"] .lv-empty').textContent()).toBe('Empty — double-click a song in the left rail to add it here.');
    await push(liveState({ rev: 2, schedule: [{ id: 'x', position: 0, type: 'video-call', title: 'Guest', slideCount: 1 }] }));
    expect(await row(1).locator('[data-cr-type]').getAttribute('data-cr-type')).toBe('other');
  });
});

describe('what a live state draws', () => {
  const SONGS = Array.from({ length: 300 }, (_, i) => ({ id: `song-${i}`, title: `Song ${i}`, author: null }));
  const PARTS = { rail: 'aside.op-rail', editor: '[data-cr-overlay="Song editor"]', rows: '[data-cr-row]', slides: '[data-cr-slide]', live: '[data-cr-panel="live"]' };
  const drawn = async () => {
    const counts = await countDrawn(page, Object.values(PARTS));
    return Object.fromEntries(Object.keys(PARTS).map((k, i) => [k, counts[i] > 0]));
  };
  const status = () => page.locator('.lv-live-status').textContent();

  it('draws the live panels and not the rail or an open editor; a slide step leaves the rows and slides alone', async () => {
    const deck = [...SLIDES, ...SLIDES];
    const at = (current: number, extra: Partial<LiveState> = {}) =>
      fiveRows({ rev: 10 + current, activeSlides: deck, currentSlideIndex: current, previewItemIndex: 0, previewSlides: deck, ...extra });
    await open({ state: at(0), replies: { 'songs:list': JSON.stringify(SONGS) } });
    // The songs list shows the rows in view.
    await expect.poll(() => page.locator('[data-cr-song]').count()).toBeGreaterThan(10);
    await op().button('New song').click();
    await expect.poll(() => page.locator(PARTS.editor).count()).toBe(1);
    await markDrawn(page, Object.values(PARTS));

    // Slide steps: a React draw of the rail at any step would leave new props behind.
    for (let i = 1; i < 20; i++) {
      t.channel.send(at(i % deck.length, { rev: 100 + i }));
      await expect.poll(status).toBe(`${(i % deck.length) + 1} / ${deck.length}`);
    }
    expect(await drawn()).toEqual({ rail: false, editor: false, rows: false, slides: true, live: true });

    // Another row goes live: its row changes, and still nothing in the rail draws.
    await markDrawn(page, Object.values(PARTS));
    t.channel.send(at(0, { rev: 200, activeItemIndex: 2 }));
    await expect.poll(() => row(3).locator('.lv-live-mark').count()).toBe(1);
    expect(await drawn()).toEqual({ rail: false, editor: false, rows: true, slides: true, live: true });
  });
});

describe('schedule drag and drop', () => {
  // Rows slide back into place after a drop; positions are read once they rest.
  const settled = () =>
    expect
      .poll(() => page.locator('[data-cr-row]').evaluateAll((rows) => rows.every((r) => r.getAnimations().length === 0 && !(r as HTMLElement).style.transform)))
      .toBe(true);
  const centre = async (n: number) => {
    await settled();
    const box = (await handle(n).boundingBox())!;
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };

  it('dropping row 4 onto row 1 asks to move it to 0; a 3 px drag is a plain click', async () => {
    await open({ state: fiveRows() });
    await clearCommands();
    const from = await centre(4);
    const to = await centre(1);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x, from.y - 10, { steps: 4 });
    await page.mouse.move(to.x, to.y, { steps: 12 });
    await page.mouse.up();
    await expect.poll(commands).toEqual([{ cmd: 'schedule:moveItem', args: { itemId: 'it-4', newIndex: 0 } }]);
    expect(await rowTexts()).toEqual(FIVE.map((r) => r.title));

    await clearCommands();
    const small = await centre(2);
    await page.mouse.move(small.x, small.y);
    await page.mouse.down();
    await page.mouse.move(small.x, small.y + 3, { steps: 3 });
    await page.mouse.up();
    // On the row itself, a 3 px drag is a click: a preview, never a move.
    await settled();
    const title = (await row(2).locator('.lv-row-name').boundingBox())!;
    await page.mouse.move(title.x + 5, title.y + 5);
    await page.mouse.down();
    await page.mouse.move(title.x + 5, title.y + 8, { steps: 3 });
    await page.mouse.up();
    await expect.poll(commands).toEqual([{ cmd: 'controller:selectPreview', args: { itemIndex: 1 } }]);

    // Dropped back on itself: nothing.
    await clearCommands();
    await settled();
    await page.mouse.move(small.x, small.y);
    await page.mouse.down();
    await page.mouse.move(small.x, small.y + 30, { steps: 6 });
    await page.mouse.move(small.x, small.y, { steps: 6 });
    await page.mouse.up();
    await page.locator('.lv-hint').first().click();
    expect(await commands()).toEqual([]);
  });

  it('moves a row by keyboard from its handle; the keys never step or change the output', async () => {
    await open({ state: fiveRows() });
    await clearCommands();
    await handle(2).focus();
    await page.keyboard.press('Space');
    await expect.poll(() => handle(2).getAttribute('aria-pressed')).toBe('true');
    const top = () => row(2).evaluate((e) => Math.round(e.getBoundingClientRect().top));
    const before = await top();
    await page.keyboard.press('ArrowDown');
    await expect.poll(top).toBeGreaterThan(before);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Space');
    await expect.poll(commands).toEqual([{ cmd: 'schedule:moveItem', args: { itemId: 'it-2', newIndex: 2 } }]);
    await settled();

    // Picked up and put back with Escape: no move, and the output is not cleared.
    await clearCommands();
    await handle(4).focus();
    await page.keyboard.press('Space');
    await expect.poll(() => handle(4).getAttribute('aria-pressed')).toBe('true');
    const top4 = () => row(4).evaluate((e) => Math.round(e.getBoundingClientRect().top));
    const resting = await top4();
    await page.keyboard.press('ArrowUp');
    await expect.poll(top4).toBeLessThan(resting);
    await page.keyboard.press('Escape');
    await expect.poll(() => handle(4).getAttribute('aria-pressed')).toBe(null);
    expect(await commands()).toEqual([]);

    // Keys the handle does not use are still the window's.
    await page.keyboard.press('b');
    await expect.poll(liveCommands).toEqual([{ cmd: 'controller:outputMode', args: { mode: 'blank' } }]);
  });
});

describe('media row buttons', () => {
  it.each([
    ['tile', 'fill', 'contain', 'Fills the screen (crops edges) — click to letterbox (shows everything)'],
    [undefined, 'fill', 'contain', 'Fills the screen (crops edges) — click to letterbox (shows everything)'],
    ['cover', 'fill', 'contain', 'Fills the screen (crops edges) — click to letterbox (shows everything)'],
    ['contain', 'contain', 'cover', 'Letterboxed (whole image shows) — click to fill the screen (crops edges)'],
  ])('fill %s reads "%s" and sends %s', async (fill, label, next, title) => {
    await open({ state: liveState({ schedule: [{ id: 'm', position: 0, type: 'media', title: 'Loop', slideCount: 1, mediaFill: fill }] }) });
    const button = page.locator('.lv-fill');
    expect([await button.textContent(), await button.getAttribute('title')]).toEqual([label, title]);
    await clearCommands();
    await button.click();
    await expect.poll(commands).toEqual([{ cmd: 'schedule:setMediaFill', args: { itemId: 'm', fill: next } }]);
  });

  it('mutes and unmutes, and says so when either fails', async () => {
    const media = (muted?: boolean): ScheduleItemView => ({ id: 'm', position: 0, type: 'media', title: 'Loop', slideCount: 1, mediaMuted: muted });
    await open({
      state: liveState({ schedule: [media(undefined)] }),
      errors: { 'schedule:setMediaMuted': 'Error: ', 'schedule:setMediaFill': 'Error: media row not found' },
    });
    const mute = page.locator('.lv-sound');
    expect(await mute.getAttribute('title')).toBe('Sound on — click to mute');
    await clearCommands();
    await mute.click();
    await push(liveState({ rev: 2, schedule: [media(true)] }));
    expect(await page.locator('.lv-muted').getAttribute('title')).toBe('Muted — click to unmute');
    await page.locator('.lv-muted').click();
    await page.locator('.lv-fill').click();
    expect(await sent('schedule:setMediaMuted')).toEqual([
      { cmd: 'schedule:setMediaMuted', args: { itemId: 'm', muted: true } },
      { cmd: 'schedule:setMediaMuted', args: { itemId: 'm', muted: false } },
    ]);
    await expect.poll(toastTexts).toEqual(['Could not change the mute setting', 'Could not change the mute setting', 'media row not found']);
    expect(await sent('controller:selectPreview')).toEqual([]);
  });
});

describe('line-up switcher', () => {
  const LINEUPS = [
    { id: 'sch-1', name: 'Sunday Morning', scheduledFor: null, notes: null, createdAt: '2026-02-20T10:00:00Z', updatedAt: '2026-03-01T08:00:00Z' },
    { id: 'sch-2', name: 'Good Friday', scheduledFor: null, notes: null, createdAt: '2026-02-18T10:00:00Z', updatedAt: '2026-02-27T08:00:00Z' },
    { id: 'sch-3', name: 'Sunday Evening', scheduledFor: null, notes: null, createdAt: '2026-02-10T10:00:00Z', updatedAt: '2026-02-22T18:00:00Z' },
  ];
  const toggle = () => page.locator('.lv-lineup-toggle');
  const menu = () => page.locator('[data-cr-lineup-menu]');
  const entries = () => menu().locator('.lv-lineup-name').allTextContents();
  const entry = (id: string) => page.locator(`[data-cr-lineup="${id}"]`);

  it('names the current line-up, filters, switches and closes on Escape or a press outside', async () => {
    await open({ replies: { 'schedule:list': JSON.stringify(LINEUPS) } });
    await expect.poll(() => toggle().textContent()).toBe('Line-ups:Sunday Morning');
    expect(await toggle().getAttribute('title')).toBe('Switch between saved line-ups');
    await toggle().click();
    expect(await entries()).toEqual(['Sunday Morning', 'Good Friday', 'Sunday Evening']);
    expect(await menu().locator('.lv-lineup-date').allTextContents()).toEqual(['Mar 1', 'Feb 27', 'Feb 22']);
    expect(await entry('sch-1').evaluate((e) => getComputedStyle(e).backgroundColor)).toBe('rgba(79, 140, 255, 0.1)');
    const filter = page.getByPlaceholder('Filter line-ups…');
    expect(await filter.evaluate((e) => e === document.activeElement)).toBe(true);
    await screenshot(page, 'live-lineups');

    await filter.fill('  SUNDAY ');
    expect(await entries()).toEqual(['Sunday Morning', 'Sunday Evening']);
    await filter.fill('advent');
    expect(await menu().locator('.lv-empty').textContent()).toBe('No line-ups match that search.');

    // Escape closes the drop-down and goes no further: the output is not cleared.
    await clearCommands();
    await page.keyboard.press('Escape');
    expect(await menu().count()).toBe(0);
    await toggle().click();
    await page.locator('.lv-hint').first().click();
    expect(await menu().count()).toBe(0);

    await toggle().click();
    await entry('sch-1').getByTitle('Open this line-up').click();
    expect(await menu().count()).toBe(0);
    await toggle().click();
    await entry('sch-3').getByTitle('Open this line-up').click();
    expect(await menu().count()).toBe(0);
    // The list is not loaded again after a switch.
    await expect.poll(commands).toEqual([{ cmd: 'schedule:switch', args: { scheduleId: 'sch-3' } }]);
  });

  it('renames with Enter or the check button, Escape leaves renaming, and reloads after each rename', async () => {
    await open({ replies: { 'schedule:list': JSON.stringify(LINEUPS) } });
    await toggle().click();
    await entry('sch-2').getByRole('button', { name: 'Rename' }).click();
    const box = entry('sch-2').getByRole('textbox');
    expect(await box.inputValue()).toBe('Good Friday');
    expect(await box.evaluate((e) => e === document.activeElement)).toBe(true);
    await clearCommands();
    await box.fill('Good Friday (noon)');
    await box.press('Enter');
    await expect.poll(commands).toEqual([
      { cmd: 'schedule:rename', args: { scheduleId: 'sch-2', name: 'Good Friday (noon)' } },
      { cmd: 'schedule:list', args: {} },
    ]);
    expect(await entry('sch-2').getByRole('textbox').count()).toBe(0);

    await clearCommands();
    await entry('sch-3').getByRole('button', { name: 'Rename' }).click();
    await entry('sch-3').getByRole('textbox').fill('Evening');
    await entry('sch-3').getByRole('button', { name: 'Save name' }).click();
    await expect.poll(commands).toEqual([
      { cmd: 'schedule:rename', args: { scheduleId: 'sch-3', name: 'Evening' } },
      { cmd: 'schedule:list', args: {} },
    ]);
    await entry('sch-1').getByRole('button', { name: 'Rename' }).click();
    await entry('sch-1').getByRole('textbox').fill('Never sent');
    await clearCommands();
    // Escape while renaming only ends the renaming; the next one closes the drop-down.
    await page.keyboard.press('Escape');
    expect(await entry('sch-1').getByRole('textbox').count()).toBe(0);
    expect(await menu().count()).toBe(1);
    await page.keyboard.press('Escape');
    expect(await menu().count()).toBe(0);
    expect(await commands()).toEqual([]);
  });

  it('asks before deleting with the setting, and reloads after the delete', async () => {
    await open({ replies: { 'schedule:list': JSON.stringify(LINEUPS) } });
    await toggle().click();
    await clearCommands();
    await entry('sch-2').getByTitle('Delete this line-up').click();
    const dialog = page.locator('[data-cr-confirm]');
    expect(await dialog.locator('.op-confirm-title').textContent()).toBe('Delete line-up');
    expect(await dialog.locator('.op-confirm-message').textContent()).toBe(
      'Delete "Good Friday"? Its whole line-up goes with it — this cannot be undone.',
    );
    await screenshot(page, 'live-lineup-delete');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    // Answering the question is no press outside: the drop-down stays.
    expect(await menu().count()).toBe(1);
    await entry('sch-2').getByTitle('Delete this line-up').click();
    await dialog.getByRole('button', { name: 'Delete' }).click();
    await expect.poll(commands).toEqual([
      { cmd: 'schedule:delete', args: { scheduleId: 'sch-2' } },
      { cmd: 'schedule:list', args: {} },
    ]);
  });

  it('deletes at once without the setting', async () => {
    await open({ replies: { 'schedule:list': JSON.stringify(LINEUPS) }, settings: { confirmBeforeDelete: false } });
    await toggle().click();
    await clearCommands();
    await entry('sch-3').getByTitle('Delete this line-up').click();
    await expect.poll(commands).toEqual([
      { cmd: 'schedule:delete', args: { scheduleId: 'sch-3' } },
      { cmd: 'schedule:list', args: {} },
    ]);
    expect(await page.locator('[data-cr-confirm]').count()).toBe(0);
  });

  it('creates "Next Service" and opens its rename; empty and unknown line-ups', async () => {
    await open({ replies: { 'schedule:list': '[]', 'schedule:create': '"sch-new"' } });
    expect(await toggle().textContent()).toBe('Line-ups:none');
    await toggle().click();
    expect(await menu().locator('.lv-empty').textContent()).toBe('No saved line-ups yet.');
    await reply('schedule:list', JSON.stringify([{ ...LINEUPS[0], id: 'sch-new', name: 'Next Service' }, ...LINEUPS]));
    await clearCommands();
    await page.getByRole('button', { name: 'New line-up' }).click();
    await expect.poll(commands).toEqual([
      { cmd: 'schedule:create', args: { name: 'Next Service' } },
      { cmd: 'schedule:list', args: {} },
    ]);
    const box = entry('sch-new').getByRole('textbox');
    await expect.poll(() => box.inputValue()).toBe('Next Service');
    expect(await box.evaluate((e) => e === document.activeElement)).toBe(true);
    await page.keyboard.type('Evening Prayer');
    await page.keyboard.press('Enter');
    await expect.poll(() => sent('schedule:rename')).toEqual([{ cmd: 'schedule:rename', args: { scheduleId: 'sch-new', name: 'Evening Prayer' } }]);
  });

  it.each([
    ['schedule:switch', 'Could not open the line-up'],
    ['schedule:rename', 'Could not rename the line-up'],
    ['schedule:delete', 'Could not delete the line-up'],
    ['schedule:create', 'Could not create the line-up'],
  ])('a failed %s says "%s"', async (cmd, text) => {
    await open({ replies: { 'schedule:list': JSON.stringify(LINEUPS) }, errors: { [cmd]: 'Error: ' }, settings: { confirmBeforeDelete: false } });
    await toggle().click();
    if (cmd === 'schedule:switch') await entry('sch-2').getByTitle('Open this line-up').click();
    if (cmd === 'schedule:rename') {
      await entry('sch-2').getByRole('button', { name: 'Rename' }).click();
      await page.keyboard.press('Enter');
    }
    if (cmd === 'schedule:delete') await entry('sch-2').getByTitle('Delete this line-up').click();
    if (cmd === 'schedule:create') await page.getByRole('button', { name: 'New line-up' }).click();
    await expect.poll(toastTexts).toEqual([text]);
  });

  it('a failed list counts as no line-ups', async () => {
    await open({ errors: { 'schedule:list': 'Error: database is locked' } });
    await toggle().click();
    expect(await menu().locator('.lv-empty').textContent()).toBe('No saved line-ups yet.');
    expect(await toastTexts()).toEqual([]);
  });
});

describe('slide grid', () => {
  it('captions each slide, marks the live one and sends a click live', async () => {
    await open({ state: fiveRows({ activeItemIndex: 1, currentSlideIndex: 0, activeSlides: PREVIEW }) });
    const slides = page.locator('[data-cr-slide]');
    expect(await page.locator('[data-cr-panel="slides"] .lv-header').textContent()).toBe('Slidesclick a slide to send it live');
    expect(await slides.locator('.lv-slide-caption').allTextContents()).toEqual(['John 3:16', 'Slide 2']);
    expect(await slides.nth(0).getAttribute('title')).toBe('John 3:16');
    expect(await slides.nth(1).getAttribute('title')).toBe(null);
    const border = (n: number) => slides.nth(n).locator('.lv-slide-thumb').evaluate((e) => getComputedStyle(e).borderTopColor);
    expect(await border(0)).toBe('rgb(229, 72, 77)');
    expect(await border(1)).not.toBe('rgb(229, 72, 77)');
    // The slide without a theme draws on the default black.
    expect(await slides.nth(1).locator('[data-cr-background]').evaluate((e) => getComputedStyle(e).backgroundColor)).toBe('rgb(0, 0, 0)');
    expect(await slides.nth(1).locator('[data-cr-fit]').textContent()).toBe('For God did not send his Son\ninto the world to condemn it');
    expect(await slides.nth(0).evaluate((e) => e.getBoundingClientRect().width)).toBe(150);

    await clearCommands();
    await slides.nth(1).click();
    await expect.poll(commands).toEqual([{ cmd: 'controller:goLive', args: { itemIndex: 1, slideIndex: 1 } }]);

    // Previewing another item than the live one: no live border.
    await push(fiveRows({ rev: 2, activeItemIndex: 0, currentSlideIndex: 0 }));
    expect(await border(0)).not.toBe('rgb(229, 72, 77)');
  });

  it('sends nothing without a previewed item, and says what to do with no slides', async () => {
    await open({ state: fiveRows({ previewItemIndex: -1 }) });
    await clearCommands();
    await page.locator('[data-cr-slide]').first().click();
    await push(fiveRows({ rev: 2, previewSlides: [] }));
    expect(await page.locator('[data-cr-panel="slides"] .lv-empty').textContent()).toBe('Select an item in the schedule to preview its slides.');
    expect(await commands()).toEqual([]);
  });
});

describe('live panel', () => {
  const header = () => page.locator('.lv-live-header');
  const badge = () => page.locator('.lv-live-badge').evaluate((e) => getComputedStyle(e).backgroundColor);
  const mirrorKey = () => page.locator('[data-cr-mirror]').getAttribute('data-cr-mirror');

  it.each([
    ['slide', {}, 'LIVE1 / 3', 'rgb(229, 72, 77)', 'slide:sl-1'],
    ['logo', { outputMode: 'logo' }, 'LIVELogo on screen', 'rgb(68, 68, 68)', 'logo:none'],
    ['blank', { outputMode: 'blank' }, 'LIVEBlack on screen', 'rgb(68, 68, 68)', 'blank'],
    ['clear', { outputMode: 'clear' }, 'LIVEText cleared — background kept', 'rgb(68, 68, 68)', 'clear:sl-1'],
    ['empty deck', { activeSlides: [] }, 'LIVE1 / 0', 'rgb(229, 72, 77)', 'slide:none'],
  ] as Array<[string, Partial<LiveState>, string, string, string]>)('%s', async (_name, extra, text, colour, key) => {
    await open({ state: liveState(extra) });
    expect(await header().textContent()).toBe(text);
    expect(await badge()).toBe(colour);
    expect(await mirrorKey()).toBe(key);
  });

  it('shows notes, the next slide and the last slide; the mirror follows the slide and the logo', async () => {
    await open({ state: liveState() });
    expect(await page.locator('[data-cr-notes]').textContent()).toBe('SPEAKER NOTES (never projected)Keys come in softly');
    expect(await page.locator('[data-cr-notes]').evaluate((e) => getComputedStyle(e).backgroundColor)).toBe('rgba(245, 214, 123, 0.06)');
    expect(await page.locator('[data-cr-next] .lv-next-text').textContent()).toBe(SLIDES[1].lines.join('\n'));
    expect(await page.locator('.lv-mirror [data-cr-layer="in"] [data-cr-fit]').textContent()).toBe(SLIDES[0].lines.join('\n'));

    await push(liveState({ rev: 2, currentSlideIndex: 2, schedule: liveState().schedule.slice(0, 2) }));
    expect(await page.locator('[data-cr-notes]').count()).toBe(0);
    expect(await page.locator('[data-cr-next]').textContent()).toBe('NEXT UP(last slide)');

    await push(liveState({ rev: 3, outputMode: 'logo' }));
    await expect.poll(() => page.locator('.lv-mirror [data-cr-layer="in"] [data-cr-logo]').textContent()).toBe('Cantoradiant');
    expect(await page.locator('[data-cr-next]').textContent()).toBe('NEXT UP(last slide)');
    await push(liveState({ rev: 4, outputMode: 'logo', logoUrl: 'http://127.0.0.1:4319/media/logo', schedule: [] }));
    await expect.poll(() => page.locator('.lv-mirror [data-cr-layer="in"] [data-cr-logo] img').count()).toBe(1);
    await push(liveState({ rev: 5, currentSlideIndex: 9 }));
    expect(await header().textContent()).toBe('LIVE10 / 3');
    expect(await page.locator('[data-cr-next]').textContent()).toBe('NEXT UP(last slide)');
    expect(await page.locator('.lv-keys').textContent()).toBe('Space / → next · ← previous · L logo · B black · C or Esc clear');
  });

  it('shows the banner line and the stage summary', async () => {
    const banner = { id: 'a1', title: 'Potluck', config: { messages: ['Bring a dish'], position: 'top', bgColor: '#000', textColor: '#fff', mode: 'toast', intervalSeconds: 5, visibleSeconds: 5, marqueeSeconds: 10 } };
    await open({ state: liveState({ banner }), settings: { stageLayout: true } });
    expect(await page.locator('[data-cr-banner-line]').textContent()).toBe('Potluck banner active (top)');
    const card = page.locator('[data-cr-stage-card]');
    expect(await card.locator('.lv-stage-top').textContent()).toBe('STAGE VIEWLIVE · Amazing Grace');
    expect(await card.locator('.lv-stage-headline').textContent()).toBe(SLIDES[0].lines.join(' · '));
    expect(await card.locator('.lv-stage-next').textContent()).toBe(`Next: ${SLIDES[1].lines.join(' · ')}`);
    expect(await card.locator('.lv-stage-notes').textContent()).toBe('Notes: Keys come in softly');
    expect(await card.evaluate((e) => getComputedStyle(e).backgroundColor)).toBe('rgb(11, 14, 20)');

    // Nothing live: the first row comes next.
    await push(liveState({ rev: 2, activeItemIndex: -1, currentSlideIndex: -1, activeSlides: [], schedule: liveState().schedule.slice(0, 2) }));
    expect(await card.textContent()).toBe('STAGE VIEWNothing liveNext: Amazing Grace');
    expect(await page.locator('[data-cr-banner-line]').count()).toBe(0);
  });

  it('says the stage mirrors the projector without the stage layout', async () => {
    await open({ settings: { stageLayout: false } });
    await expect.poll(() => page.locator('[data-cr-stage-card]').textContent()).toBe('Stage view — mirroring the projector');
  });
});

describe('phone card', () => {
  const INFO = { port: 4319, addresses: ['192.168.1.20'], urls: ['http://192.168.1.20:4319/<b>phone</b>', 'http://10.0.0.2:4319'], qrSvg: '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" data-qr="yes"><rect width="10" height="10"/></svg>' };

  it('shows the first address and its QR code on demand and copies the address', async () => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: t.site.url });
    await open({ replies: { 'remote:info': JSON.stringify(INFO) } });
    const card = page.locator('[data-cr-phone-card]');
    await expect.poll(() => card.textContent()).toBe('Connect a phoneShow');
    await card.getByRole('button', { name: 'Connect a phone' }).click();
    expect(await card.locator('.lv-card-action').textContent()).toBe('Hide');
    expect(await card.locator('.lv-qr svg[data-qr="yes"]').count()).toBe(1);
    expect(await card.locator('.lv-qr').evaluate((e) => [e.getBoundingClientRect().width, getComputedStyle(e).backgroundColor])).toEqual([92, 'rgb(255, 255, 255)']);
    expect(await card.locator('.lv-phone-text > span').textContent()).toBe('Scan on a phone on the same Wi-Fi, or type the address. View-only.');
    const address = card.getByTitle('Copy to clipboard');
    // The address is text: markup in it stays as typed.
    expect(await address.textContent()).toBe(INFO.urls[0]);
    expect(await card.locator('b').count()).toBe(0);
    await screenshot(page, 'live-phone-card');
    await address.click();
    await expect.poll(toastTexts).toEqual(['Address copied']);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(INFO.urls[0]);
    expect(await sent('remote:info')).toHaveLength(1);
  });

  it.each([
    ['no addresses', { ...INFO, urls: [] }],
    ['a failed answer', null],
  ])('shows nothing with %s', async (_name, info) => {
    await open(info ? { replies: { 'remote:info': JSON.stringify(info) } } : { errors: { 'remote:info': 'Error: no server' } });
    await expect.poll(() => sent('remote:info').then((l) => l.length)).toBe(1);
    t.channel.send(liveState({ rev: 2 }));
    expect(await page.locator('[data-cr-phone-card]').count()).toBe(0);
  });
});

describe('countdown card', () => {
  // The fake clock is paused an hour after the page opened.
  const at = (secondsFromPause: number) => new Date(Date.parse('2026-03-01T10:00:00.000Z') + secondsFromPause * 1000).toISOString();
  const config = { label: null, finishedMessage: null, durationSeconds: 7200, bgMediaId: null, bgMediaType: null, bgFill: 'cover', bgColor: '#102030', textColor: '#fff', showProgressRing: false };
  const line = () => page.locator('[data-cr-countdown-card] .lv-countdown-text').textContent();

  it('counts down under a paused clock, on screen or behind, and shows or stops it', async () => {
    await open({ clock: true, state: liveState({ outputMode: 'countdown', countdown: { config, targetAt: at(7200) } }) });
    await expect.poll(line).toBe('Countdown — 120:00 remaining (on screen)');
    expect(await page.locator('.lv-live-header').textContent()).toBe('LIVECountdown on screen');
    expect(await page.locator('.lv-mirror [data-cr-countdown]').count()).toBe(1);
    const card = page.locator('[data-cr-countdown-card]');
    expect(await card.getByRole('button', { name: 'Show' }).count()).toBe(0);
    await page.clock.runFor(1000);
    await expect.poll(line).toBe('Countdown — 119:59 remaining (on screen)');

    await push(liveState({ rev: 2, countdown: { config, targetAt: at(61) } }));
    await expect.poll(line).toBe('Countdown — 01:00 remaining');
    await clearCommands();
    await card.getByRole('button', { name: 'Show' }).click();
    await card.getByRole('button', { name: 'Stop' }).click();
    await expect.poll(commands).toEqual([
      { cmd: 'countdown:resume', args: {} },
      { cmd: 'countdown:stop', args: {} },
    ]);
    await push(liveState({ rev: 3, countdown: { config, targetAt: at(-30) } }));
    await expect.poll(line).toBe('Countdown — finished');
  });

  it('sends one request however fast Show or Stop is pressed', async () => {
    await open({ state: liveState({ countdown: { config, targetAt: at(600) } }) });
    const card = page.locator('[data-cr-countdown-card]');
    await op().hold('countdown:resume');
    await op().hold('countdown:stop');
    await clearCommands();
    await card.getByRole('button', { name: 'Show' }).dblclick();
    await expect.poll(() => card.getByRole('button', { name: 'Stop' }).isDisabled()).toBe(true);
    await op().release();
    await expect.poll(() => card.getByRole('button', { name: 'Stop' }).isDisabled()).toBe(false);
    await card.getByRole('button', { name: 'Stop' }).dblclick();
    await expect.poll(() => card.getByRole('button', { name: 'Stop' }).isDisabled()).toBe(true);
    await op().release();
    await expect.poll(() => card.getByRole('button', { name: 'Stop' }).isDisabled()).toBe(false);
    expect(await commands()).toEqual([
      { cmd: 'countdown:resume', args: {} },
      { cmd: 'countdown:stop', args: {} },
    ]);
  });

  it('says so when showing or stopping fails', async () => {
    await open({
      state: liveState({ countdown: { config, targetAt: at(600) } }),
      errors: { 'countdown:resume': 'Error: ', 'countdown:stop': 'Error: ' },
    });
    const card = page.locator('[data-cr-countdown-card]');
    await card.getByRole('button', { name: 'Show' }).click();
    await expect.poll(toastTexts).toEqual(['Could not bring the countdown back on screen']);
    await card.getByRole('button', { name: 'Stop' }).click();
    await expect.poll(toastTexts).toEqual(['Could not bring the countdown back on screen', 'Could not stop the countdown']);
  });
});

describe('the operator window on a Sunday morning', () => {
  it.each(['dark', 'light'])('five rows, one live and one previewed, %s', async (uiTheme) => {
    const banner = { id: 'a1', title: 'Welcome', config: { messages: ['Welcome!'], position: 'bottom', bgColor: '#000', textColor: '#fff', mode: 'toast', intervalSeconds: 5, visibleSeconds: 5, marqueeSeconds: 10 } };
    await open({
      settings: { uiTheme },
      state: fiveRows({ banner }),
      replies: {
        'schedule:list': JSON.stringify([{ id: 'sch-1', name: 'Sunday Morning', updatedAt: '2026-03-01T08:00:00Z' }]),
        'remote:info': JSON.stringify({ port: 4319, addresses: ['192.168.1.20'], urls: ['http://192.168.1.20:4319'], qrSvg: null }),
      },
    });
    await expect.poll(() => page.locator('.lv-lineup-toggle').textContent()).toBe('Line-ups:Sunday Morning');
    await expect.poll(() => page.locator('[data-cr-phone-card]').count()).toBe(1);
    await expect.poll(() => page.locator('.lv-mirror [data-cr-layer="out"]').count()).toBe(0);
    await screenshot(page, `live-panels-${uiTheme}`);
  });
});
