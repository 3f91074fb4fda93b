import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { liveState, screenshot } from './harness';
import { useOperatorPage, type OpenOptions } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

type Fake = {
  settings: Record<string, unknown>;
  texts: string[];
  fail: Record<string, string>;
  holding: Record<string, boolean>;
  gates: Array<() => void>;
};

// Makes the fake program keep what "settings:set" and "settings:setClock" write, so the
// reload that follows brings it back; a reload answers what was stored when it was
// asked. Commands can be made to fail (fail) or to wait for release() (holding).
async function statefulFake() {
  await page.addInitScript(() => {
    const w = window as unknown as Record<string, unknown>;
    let webkit: unknown;
    Object.defineProperty(w, 'webkit', {
      configurable: true,
      get: () => webkit,
      set(v: { messageHandlers: { cr: { postMessage: (text: string) => Promise<string> } } }) {
        webkit = v;
        const cr = v.messageHandlers.cr;
        const inner = cr.postMessage;
        const test = w.crTest as Fake;
        Object.assign(test, { fail: {}, holding: {}, gates: [] });
        cr.postMessage = async (text: string) => {
          const m = JSON.parse(text) as { cmd: string; args: Record<string, unknown> };
          const failure = test.fail[m.cmd];
          if (failure === undefined) {
            if (m.cmd === 'settings:set') test.settings = { ...test.settings, [m.args.key as string]: m.args.value };
            if (m.cmd === 'settings:setClock') test.settings = { ...test.settings, clockEnabled: m.args.enabled, clockPosition: m.args.position };
          }
          const answer = inner(text);
          if (test.holding[m.cmd]) await new Promise<void>((ok) => test.gates.push(ok));
          return failure === undefined ? answer : JSON.stringify({ ok: false, error: failure });
        };
      },
    });
  });
}

const setFake = (patch: Partial<Pick<Fake, 'fail' | 'holding'>>) =>
  page.evaluate((p) => {
    const f = (window as unknown as { crTest: Fake }).crTest;
    Object.assign(f.fail, p.fail ?? {});
    Object.assign(f.holding, p.holding ?? {});
  }, patch);
const release = () =>
  page.evaluate(() => {
    const f = (window as unknown as { crTest: Fake }).crTest;
    f.holding = {};
    f.gates.splice(0).forEach((ok) => ok());
  });
const sentTexts = (cmd: string) =>
  page.evaluate((c) => (window as unknown as { crTest: Fake }).crTest.texts.filter((x) => x.includes(`"cmd":"${c}"`)), cmd);

const commands = () => op().commands();
const sent = async (cmd: string) => (await commands()).filter((c) => c.cmd === cmd).map((c) => c.args);
const toastTexts = () => op().toastTexts();
const dialog = (name: string) => page.getByRole('dialog', { name });
const settingsDialog = () => dialog('Settings');
const section = (name: string) => settingsDialog().getByRole('region', { name });
const pressed = (loc: ReturnType<Page['locator']>) => loc.getAttribute('aria-pressed');

async function openSettings(o: OpenOptions = {}) {
  await statefulFake();
  await op().open(o);
  await op().clearCommands();
  await page.getByRole('button', { name: 'Settings', exact: true }).click();
  await settingsDialog().waitFor();
}

const BIBLES = JSON.stringify([
  { id: 'WEB', name: 'World English Bible', language: 'English' },
  { id: 'KJV', name: 'King James Version', language: 'English' },
  { id: 'RV1909', name: 'Reina-Valera 1909', language: 'Spanish' },
]);
// Two identifiers a double cannot tell apart, and one whose top bit is set.
const DISPLAYS =
  '[{"id":9223372036854775806,"label":"Built-in","bounds":{"x":0,"y":0,"width":1280,"height":800},"isPrimary":true},' +
  '{"id":9223372036854775807,"label":"Projector","bounds":{"x":1280,"y":0,"width":1920,"height":1080},"isPrimary":false},' +
  '{"id":-7046029254386353131,"label":"Confidence monitor","bounds":{"x":3200,"y":0,"width":1024,"height":768},"isPrimary":false}]';

describe('settings dialog: output display', () => {
  const choice = (label: string) => section('Output display').getByRole('button', { name: new RegExp(`^${label}`) });

  it('marks the stored 64-bit choice, sends a choice back with every digit, and names what Auto uses', async () => {
    await openSettings({ replies: { 'displays:list': DISPLAYS, 'settings:getDisplay': '9223372036854775806', 'bibles:list': BIBLES } });
    await expect.poll(() => choice('Built-in').getAttribute('aria-pressed')).toBe('true');
    expect(await section('Output display').locator('.op-choice').allInnerTexts()).toEqual([
      'Auto\nCurrently: Projector (1920×1080)',
      'Built-in\n1280×800 · Primary',
      'Projector\n1920×1080',
      'Confidence monitor\n1024×768',
    ]);
    expect(await pressed(choice('Projector'))).toBe('false');
    expect(await pressed(choice('Auto'))).toBe('false');

    await choice('Projector').click();
    expect(await pressed(choice('Projector'))).toBe('true');
    await expect.poll(toastTexts).toEqual(['Output display updated']);
    await choice('Confidence monitor').click();
    await choice('Auto').click();
    await expect.poll(toastTexts).toEqual(['Output display updated', 'Output display updated', 'Output display set to Auto']);
    expect(await sentTexts('settings:setDisplay')).toEqual([
      '{"cmd":"settings:setDisplay","args":{"displayId":9223372036854775807}}',
      '{"cmd":"settings:setDisplay","args":{"displayId":-7046029254386353131}}',
      '{"cmd":"settings:setDisplay","args":{"displayId":null}}',
    ]);
    expect(await pressed(choice('Auto'))).toBe('true');
    expect(await pressed(choice('Built-in'))).toBe('false');
    await screenshot(page, 'settings-dialog-dark');
  });

  it('shows "Loading displays…" until both answers are in; with no display Auto says what it prefers', async () => {
    await statefulFake();
    await op().open({ replies: { 'displays:list': '[]' } });
    await setFake({ holding: { 'settings:getDisplay': true } });
    await page.getByRole('button', { name: 'Settings', exact: true }).click();
    await expect.poll(() => section('Output display').innerText()).toContain('Loading displays…');
    await release();
    await expect.poll(() => section('Output display').locator('.op-choice').allInnerTexts()).toEqual([
      'Auto\nPrefers an external display when one is connected',
    ]);
    expect(await pressed(choice('Auto'))).toBe('true');
  });

  it('marks the previous choice again when the program refuses one', async () => {
    await openSettings({ replies: { 'displays:list': DISPLAYS, 'settings:getDisplay': '9223372036854775807' }, errors: { 'settings:setDisplay': 'Error: ' } });
    await expect.poll(() => pressed(choice('Projector'))).toBe('true');
    await choice('Built-in').click();
    await expect.poll(toastTexts).toEqual(['Could not change the output display']);
    expect(await pressed(choice('Projector'))).toBe('true');
    expect(await pressed(choice('Built-in'))).toBe('false');
  });
});

describe('settings dialog: settings written and reloaded', () => {
  it('refuses to hide the last visible translation; showing one always works and the picker lists it', async () => {
    await openSettings({ settings: { hiddenTranslationIds: ['ASV', 'WEB', 'BSB'] }, replies: { 'bibles:list': BIBLES } });
    const versions = section('Bible versions');
    const version = (name: string) => versions.getByRole('button', { name: new RegExp(`^${name}`) });
    const picker = section('Presentation defaults').getByRole('combobox');
    await expect.poll(() => picker.locator('option').allTextContents()).toEqual(['— First available —', 'King James Version', 'Reina-Valera 1909']);
    expect(await pressed(version('World English Bible'))).toBe('false');

    await version('King James Version').click();
    await expect.poll(() => pressed(version('King James Version'))).toBe('false');
    await version('Reina-Valera 1909').click();
    await expect.poll(toastTexts).toEqual(['At least one Bible version must stay visible']);
    expect(await pressed(version('Reina-Valera 1909'))).toBe('true');

    await version('World English Bible').click();
    await expect.poll(() => picker.locator('option').allTextContents()).toEqual(['— First available —', 'World English Bible', 'Reina-Valera 1909']);
    expect(await sent('settings:set')).toEqual([
      { key: 'hiddenTranslationIds', value: ['ASV', 'WEB', 'BSB', 'KJV'] },
      { key: 'hiddenTranslationIds', value: ['ASV', 'BSB', 'KJV'] },
    ]);
    await picker.selectOption('RV1909');
    await expect.poll(() => picker.inputValue()).toBe('RV1909');
    await picker.selectOption('');
    expect((await sent('settings:set')).slice(2)).toEqual([
      { key: 'defaultTranslationId', value: 'RV1909' },
      { key: 'defaultTranslationId', value: null },
    ]);
  });

  it('disables the clock positions while the clock is off; turning it on sends the stored position', async () => {
    await openSettings({ settings: { clockEnabled: false, clockPosition: 'top-right' } });
    const clock = section('Clock');
    const positions = clock.getByRole('group', { name: 'Clock position' }).getByRole('button');
    expect(await positions.allTextContents()).toEqual(['Top Left', 'Top Right', 'Bottom Left', 'Bottom Right']);
    for (const b of await positions.all()) expect(await b.isDisabled()).toBe(true);
    expect(await positions.nth(0).evaluate((e) => getComputedStyle(e).opacity)).toBe('0.4');

    await clock.getByRole('checkbox', { name: 'Show a live clock on the output' }).click();
    await expect.poll(() => positions.nth(0).isDisabled()).toBe(false);
    await positions.nth(2).click();
    await expect.poll(() => pressed(positions.nth(2))).toBe('true');
    expect(await sent('settings:setClock')).toEqual([
      { enabled: true, position: 'top-right' },
      { enabled: true, position: 'bottom-left' },
    ]);

    await setFake({ fail: { 'settings:setClock': 'Error: ' } });
    await positions.nth(0).click();
    await expect.poll(toastTexts).toEqual(['Could not update the clock']);
    expect(await pressed(positions.nth(2))).toBe('true');
  });

  it('says "Could not save that setting" when the reload after a write fails, and keeps the reloaded value', async () => {
    await openSettings();
    await setFake({ fail: { 'settings:getAll': 'Error: ' } });
    const themes = section('Appearance').getByRole('group', { name: 'Theme' });
    await themes.getByRole('button', { name: 'Light' }).click();
    await expect.poll(toastTexts).toEqual(['Could not save that setting']);
    expect(await sent('settings:set')).toEqual([{ key: 'uiTheme', value: 'light' }]);
    expect(await pressed(themes.getByRole('button', { name: 'Dark' }))).toBe('true');
    expect(await pressed(themes.getByRole('button', { name: 'Light' }))).toBe('false');

    // A refused write: the program's own words.
    await setFake({ fail: { 'settings:set': 'Error: database is locked' } });
    await section('Behavior').getByRole('checkbox', { name: 'Confirm before deleting media, folders, or themes' }).click();
    await expect.poll(toastTexts).toEqual(['Could not save that setting', 'database is locked']);
    expect(await section('Behavior').getByRole('checkbox').first().isChecked()).toBe(true);
  });

  it('writes the lines per slide as typed, unchecked; an empty field writes 0', async () => {
    await openSettings();
    const lines = section('Presentation defaults').getByRole('spinbutton');
    expect(await lines.inputValue()).toBe('4');
    await lines.fill('');
    await lines.fill('12');
    await expect.poll(() => sent('settings:set')).toEqual([
      { key: 'defaultLinesPerSlide', value: 0 },
      { key: 'defaultLinesPerSlide', value: 12 },
    ]);
    await lines.blur();
    await expect.poll(() => lines.inputValue()).toBe('12');
  });

  it('the text-size slider follows the pointer while earlier reloads arrive late, and writes each step', async () => {
    await openSettings();
    await setFake({ holding: { 'settings:getAll': true } });
    const slider = section('Appearance').getByRole('slider');
    const label = section('Appearance').locator('label[for="op-ui-font-scale"]');
    const box = (await slider.boundingBox())!;
    // The thumb's centre travels the track less the thumb's width.
    const at = (scale: number) => box.x + 8 + ((scale - 0.85) / 0.45) * (box.width - 16);
    const y = box.y + box.height / 2;
    await page.mouse.move(at(1), y);
    await page.mouse.down();
    const seen: string[] = [];
    for (const s of [1.05, 1.1, 1.15]) {
      await page.mouse.move(at(s), y, { steps: 3 });
      seen.push(await slider.inputValue());
      // Answers to the earlier writes come in while the pointer is still down: the
      // page's text grows, the dialog holds still under the pointer.
      await release();
      await expect.poll(() => page.evaluate(() => document.documentElement.style.fontSize)).toBe(`${+(14 * s).toFixed(2)}px`);
      await setFake({ holding: { 'settings:getAll': true } });
      seen.push(await slider.inputValue());
      expect(await slider.boundingBox()).toEqual(box);
    }
    await page.mouse.up();
    await release();
    expect(seen).toEqual(['1.05', '1.05', '1.1', '1.1', '1.15', '1.15']);
    // Let go, the dialog takes the new size.
    await expect.poll(async () => (await slider.boundingBox())!.width).toBeGreaterThan(box.width);
    expect((await sent('settings:set')).map((a) => a.value)).toEqual([1.05, 1.1, 1.15]);
    await expect.poll(() => label.textContent()).toBe('UI text size · 115%');
    await expect.poll(() => page.evaluate(() => document.documentElement.style.fontSize)).toBe('16.1px');
    expect(await slider.inputValue()).toBe('1.15');
  });

  it('the slider shows its own value from the first step, before any reload has arrived', async () => {
    await openSettings();
    await setFake({ holding: { 'settings:getAll': true } });
    const slider = section('Appearance').getByRole('slider');
    await slider.focus();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    expect(await slider.inputValue()).toBe('1.15');
    expect(await section('Appearance').locator('label[for="op-ui-font-scale"]').textContent()).toBe('UI text size · 115%');
    await expect.poll(() => sent('settings:set')).toEqual([
      { key: 'uiFontScale', value: 1.05 },
      { key: 'uiFontScale', value: 1.1 },
      { key: 'uiFontScale', value: 1.15 },
    ]);
    await release();
    await expect.poll(() => page.evaluate(() => document.documentElement.style.fontSize)).toBe('16.1px');
    expect(await slider.inputValue()).toBe('1.15');
  });
});

describe('settings dialog: frame and fixed sections', () => {
  it('closes on Escape, the close button, Done and the backdrop, not on a click or a drag inside', async () => {
    await openSettings();
    const panel = settingsDialog();
    const backdrop = page.locator('[data-cr-overlay="Settings"]');
    await panel.getByRole('heading', { name: 'Shortcuts' }).click();
    // A press inside that is let go on the backdrop.
    const inside = (await panel.locator('.op-dialog-header').boundingBox())!;
    await page.mouse.move(inside.x + 40, inside.y + 10);
    await page.mouse.down();
    await page.mouse.move(10, 10, { steps: 4 });
    await page.mouse.up();
    expect(await panel.count()).toBe(1);
    await page.mouse.click(10, 10);
    expect(await backdrop.count()).toBe(0);

    for (const close of [() => page.keyboard.press('Escape'), () => panel.getByRole('button', { name: 'Close' }).click(), () => panel.getByRole('button', { name: 'Done' }).click()]) {
      await page.getByRole('button', { name: 'Settings', exact: true }).click();
      await panel.waitFor();
      await close();
      expect(await backdrop.count()).toBe(0);
    }
    // Escape went to the dialog, not to the output.
    expect(await sent('controller:outputMode')).toEqual([]);
  });

  it('lists the sections in order with their texts; About names the platform', async () => {
    await openSettings({ replies: { 'app:info': '{"platform":"win32","version":"0.1.6"}' } });
    expect(await settingsDialog().locator('h3').allTextContents()).toEqual([
      'Output display', 'Connect a phone', 'Stage display', 'Appearance', 'Presentation defaults', 'Bible versions', 'Behavior', 'Clock', 'Shortcuts', 'About',
    ]);
    expect(await section('Shortcuts').locator('.op-shortcut').allInnerTexts()).toEqual([
      'Next slide\nSpace / →', 'Previous slide\n←', 'Toggle Logo\nL / F1', 'Toggle Black\nB / F2', 'Clear (keep background)\nC / F3 / Esc', 'Jump to scripture search\n⌘K / Ctrl+K',
    ]);
    expect(await section('Connect a phone').locator('strong').textContent()).toBe('Stage view');
    const badge = section('Stage display').locator('.op-beta-badge');
    expect(await badge.innerText()).toBe('BETA');
    expect(await badge.evaluate((e) => getComputedStyle(e).color)).toBe('rgb(245, 158, 11)');
    const about = section('About');
    await expect.poll(() => about.innerText()).toContain('Cantoradiant v0.1.6');
    expect(await about.locator('[data-cr-platform]').textContent()).toBe('Windows');
    const link = about.getByRole('link');
    expect([await link.getAttribute('target'), await link.getAttribute('rel')]).toEqual(['_blank', 'noreferrer']);
    expect(await about.locator('img').getAttribute('alt')).toBe('');
    expect(await section('Bible versions').innerText()).toContain('Loading…');
  });

  it('shows "…" and no platform when the program does not answer app:info', async () => {
    await openSettings({ errors: { 'app:info': 'Error: nope', 'bibles:list': 'Error: nope' } });
    await expect.poll(() => sent('app:info')).toHaveLength(1);
    expect(await section('About').locator('.op-about-name').textContent()).toBe('Cantoradiant …');
    expect(await section('About').locator('[data-cr-platform]').textContent()).toBe('');
    expect(await toastTexts()).toEqual([]);
  });

  it('looks right in the light theme', async () => {
    await openSettings({
      settings: { uiTheme: 'light', clockEnabled: true, clockPosition: 'top-left', hiddenTranslationIds: ['KJV'] },
      replies: { 'displays:list': DISPLAYS, 'settings:getDisplay': 'null', 'bibles:list': BIBLES, 'app:info': '{"platform":"linux","version":"0.1.6"}' },
    });
    await expect.poll(() => section('About').locator('[data-cr-platform]').textContent()).toBe('Linux');
    await screenshot(page, 'settings-dialog-light');
    await settingsDialog().locator('.op-dialog-body').evaluate((e) => e.scrollTo(0, e.scrollHeight));
    await screenshot(page, 'settings-dialog-light-end');
  });
});

describe('countdown dialog', () => {
  const cd = () => dialog('Countdown Timer');
  const minutes = () => cd().getByRole('spinbutton', { name: 'Minutes' });
  const seconds = () => cd().getByRole('spinbutton', { name: 'Seconds' });
  const MEDIA = JSON.stringify([
    { id: 'bg-dawn', mediaType: 'image', fileName: 'dawn.jpg', hasThumbnail: true },
    { id: 'm-loop', mediaType: 'video', fileName: 'loop.mp4', hasThumbnail: false },
    { id: 'm-song', mediaType: 'audio', fileName: 'hymn.mp3', hasThumbnail: false },
    { id: 'm-still', mediaType: 'image', fileName: 'still.png', hasThumbnail: false },
  ]);

  async function openCountdown(o: OpenOptions = {}) {
    await statefulFake();
    await op().open(o);
    await op().clearCommands();
    await page.getByRole('button', { name: 'Countdown', exact: true }).click();
    await cd().waitFor();
  }

  it('starts from the defaults, keeps seconds to 0–59, and sends the whole config on Start', async () => {
    await openCountdown({ replies: { 'media:list': MEDIA } });
    await expect.poll(() => sent('countdown:getLastConfig')).toHaveLength(1);
    expect([await minutes().inputValue(), await seconds().inputValue()]).toEqual(['5', '0']);
    expect(await cd().getByPlaceholder('e.g. Service begins in').inputValue()).toBe('');
    expect(await cd().getByPlaceholder('e.g. Starting now!').inputValue()).toBe('');
    expect(await cd().locator('input[type=color]').evaluateAll((l) => l.map((e) => (e as HTMLInputElement).value))).toEqual(['#ffffff', '#111622']);
    expect(await cd().getByRole('checkbox', { name: 'Show a progress ring around the digits' }).isChecked()).toBe(true);
    await expect.poll(() => cd().locator('.op-bg-card').evaluateAll((l) => l.map((e) => e.getAttribute('title') ?? e.textContent))).toEqual([
      'None', 'dawn.jpg', 'loop.mp4', 'still.png',
    ]);
    expect(await cd().getByRole('button', { name: 'None' }).getAttribute('aria-pressed')).toBe('true');
    expect(await cd().locator('.op-bg-card img').getAttribute('src')).toBe('http://127.0.0.1:4319/media/thumbnails/bg-dawn');
    expect(await cd().getByRole('button', { name: 'Stop' }).count()).toBe(0);
    const start = cd().getByRole('button', { name: 'Start' });
    expect(await start.isEnabled()).toBe(true);
    await screenshot(page, 'countdown-dialog-dark');

    await seconds().fill('90');
    expect(await seconds().inputValue()).toBe('59');
    await minutes().fill('');
    expect(await minutes().inputValue()).toBe('0');
    await seconds().fill('0');
    expect(await start.isDisabled()).toBe(true);
    expect(await start.evaluate((e) => getComputedStyle(e).opacity)).toBe('0.4');

    await minutes().fill('2');
    await cd().getByPlaceholder('e.g. Service begins in').fill('Service begins in');
    await cd().getByPlaceholder('e.g. Starting now!').fill('Welcome!');
    await cd().getByPlaceholder('e.g. Starting now!').fill('');
    await cd().locator('input[type=color]').first().fill('#ffcc00');
    await cd().getByRole('checkbox').click();
    await cd().getByRole('button', { name: 'loop.mp4' }).click();
    await start.click();
    await expect.poll(() => cd().count()).toBe(0);
    expect(await sent('countdown:start')).toEqual([
      {
        config: {
          label: 'Service begins in', finishedMessage: null, durationSeconds: 120, bgMediaId: 'm-loop', bgMediaType: 'video',
          bgFill: 'cover', bgColor: '#111622', textColor: '#ffcc00', showProgressRing: false,
        },
      },
    ]);
  });

  it('loads the last started config over the defaults; while the countdown shows, Restart and Stop; failures keep it open', async () => {
    const last = {
      label: 'Service begins in', finishedMessage: 'Starting now!', durationSeconds: 95, bgMediaId: null, bgMediaType: null,
      bgFill: 'contain', bgColor: '#202020', textColor: '#ffffff', showProgressRing: true,
    };
    await openCountdown({
      state: liveState({ outputMode: 'countdown' }),
      replies: { 'countdown:getLastConfig': JSON.stringify(last) },
      errors: { 'countdown:stop': 'Error: ', 'countdown:start': 'Error: invalid args `config`: durationSeconds' },
    });
    await expect.poll(() => seconds().inputValue()).toBe('35');
    expect(await minutes().inputValue()).toBe('1');
    expect(await cd().getByPlaceholder('e.g. Starting now!').inputValue()).toBe('Starting now!');

    await cd().getByRole('button', { name: 'Stop' }).click();
    await expect.poll(toastTexts).toEqual(['Could not stop the countdown']);
    await seconds().fill('1.5');
    await cd().getByRole('button', { name: 'Restart' }).click();
    await expect.poll(toastTexts).toEqual(['Could not stop the countdown', 'invalid args `config`: durationSeconds']);
    expect(await cd().count()).toBe(1);
    expect(await sent('countdown:start')).toEqual([{ config: { ...last, durationSeconds: 61.5 } }]);
    await screenshot(page, 'countdown-dialog-active');

    await cd().getByRole('button', { name: 'Cancel' }).click();
    expect(await cd().count()).toBe(0);
    expect(await sent('countdown:start')).toHaveLength(1);
  });

  it('sends one Start or Stop however fast they are pressed, busy until the answer; a failure shows above the dialog', async () => {
    await openCountdown({ state: liveState({ outputMode: 'countdown' }), errors: { 'countdown:stop': 'Error: ' } });
    const stop = cd().getByRole('button', { name: 'Stop' });
    const restart = cd().getByRole('button', { name: 'Restart' });
    await setFake({ holding: { 'countdown:stop': true } });
    await stop.dblclick();
    await expect.poll(() => stop.isDisabled()).toBe(true);
    expect(await restart.isDisabled()).toBe(true);
    expect(await sent('countdown:stop')).toHaveLength(1);
    await release();
    await expect.poll(toastTexts).toEqual(['Could not stop the countdown']);
    // The notice lies above the dialog, not under its darkened backdrop.
    const box = (await page.locator('[data-cr-toast]').boundingBox())!;
    expect(await page.evaluate(([x, y]) => !!document.elementFromPoint(x, y)?.closest('[data-cr-toast]'), [box.x + box.width / 2, box.y + box.height / 2])).toBe(true);

    await setFake({ holding: { 'countdown:start': true } });
    await restart.dblclick();
    await expect.poll(() => restart.isDisabled()).toBe(true);
    expect(await sent('countdown:start')).toHaveLength(1);
    await release();
    await expect.poll(() => cd().count()).toBe(0);
    expect(await sent('countdown:start')).toHaveLength(1);
  });

  it('a change made before the last config arrives is replaced by it', async () => {
    await statefulFake();
    await op().open({ replies: { 'countdown:getLastConfig': JSON.stringify({ label: 'Doors open', finishedMessage: null, durationSeconds: 600, bgMediaId: null, bgMediaType: null, bgFill: 'cover', bgColor: '#111622', textColor: '#ffffff', showProgressRing: true }) } });
    await setFake({ holding: { 'countdown:getLastConfig': true } });
    await page.getByRole('button', { name: 'Countdown', exact: true }).click();
    await minutes().fill('3');
    await release();
    await expect.poll(() => minutes().inputValue()).toBe('10');
    expect(await cd().getByPlaceholder('e.g. Service begins in').inputValue()).toBe('Doors open');
  });

  it('looks right in the light theme', async () => {
    await openCountdown({ settings: { uiTheme: 'light' }, replies: { 'media:list': MEDIA } });
    await expect.poll(() => cd().locator('.op-bg-card').count()).toBe(4);
    await screenshot(page, 'countdown-dialog-light');
  });
});
