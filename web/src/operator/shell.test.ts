import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { startsBannerAfterSave } from './announcements/AnnouncementMenu';
import { applyAppearance } from './appearance';
import { createClickSorter } from './clickSorter';
import { readRailWidth, writeRailWidth } from './railWidth';
import { createShellActions, NEW_ROW_WAIT_MS, type ShellActions } from './shellActions';
import { createLiveStore, waitForState } from '../shared/liveStore';
import { ownsKeys, shortcutFor, toggledMode } from './shortcuts';
import { createToastStore, type Toast } from './toast';
import type { ScripturePayload } from '../shared/records';
import type { LiveState } from '../shared/types';

const el = (tagName: string, extra: Record<string, unknown> = {}) => ({ tagName, ...extra }) as unknown as EventTarget;
const press = (key: string, extra: Partial<{ ctrlKey: boolean; metaKey: boolean; target: EventTarget | null; defaultPrevented: boolean }> = {}) =>
  shortcutFor({ key, ctrlKey: false, metaKey: false, target: el('BODY'), ...extra });

describe('shortcuts', () => {
  it.each([
    [' ', 'next', true],
    ['ArrowRight', 'next', true],
    ['ArrowLeft', 'prev', false],
    ['l', 'toggle:logo', true],
    ['L', 'toggle:logo', true],
    ['F1', 'toggle:logo', true],
    ['b', 'toggle:blank', true],
    ['B', 'toggle:blank', true],
    ['F2', 'toggle:blank', true],
    ['c', 'toggle:clear', true],
    ['C', 'toggle:clear', true],
    ['F3', 'toggle:clear', true],
    ['Escape', 'clear', false],
  ])('%j asks for %s', (key, action, prevent) => {
    const s = press(key);
    expect(s && (s.action.kind === 'toggle' ? `toggle:${s.action.mode}` : s.action.kind)).toBe(action);
    expect(s?.preventDefault).toBe(prevent);
  });

  it('ignores other keys and leaves keys in controls that use them to the control, except Ctrl/Cmd+K', () => {
    expect(press('x')).toBeNull();
    expect(press('Enter')).toBeNull();
    const controls = [
      el('INPUT', { type: 'text' }), el('INPUT', { type: 'search' }), el('INPUT', {}), el('TEXTAREA'), el('DIV', { isContentEditable: true }),
      el('SELECT'), el('INPUT', { type: 'range' }), el('INPUT', { type: 'checkbox' }), el('INPUT', { type: 'RADIO' }),
      el('INPUT', { type: 'color' }), el('INPUT', { type: 'number' }),
    ];
    for (const field of controls) {
      expect(ownsKeys(field)).toBe(true);
      expect(press('ArrowLeft', { target: field })).toBeNull();
      expect(press('b', { target: field })).toBeNull();
      expect(press(' ', { target: field })).toBeNull();
      expect(press('K', { ctrlKey: true, target: field })).toEqual({ action: { kind: 'scriptureFocus' }, preventDefault: true });
      expect(press('k', { metaKey: true, target: field })?.action.kind).toBe('scriptureFocus');
    }
    expect(ownsKeys(el('INPUT', { type: 'button' }))).toBe(false);
    expect(press(' ', { target: el('BUTTON') })?.action.kind).toBe('next');
    expect(press(' ', { target: el('INPUT', { type: 'submit' }) })?.action.kind).toBe('next');
    expect(press('k')).toBeNull();
  });

  it('takes no key that a control has already handled', () => {
    for (const key of [' ', 'ArrowRight', 'ArrowLeft', 'b', 'F1', 'Escape', 'k']) {
      expect(press(key, { defaultPrevented: true, ctrlKey: key === 'k' })).toBeNull();
    }
  });

  it('toggles back to the live slide only when the mode already shows', () => {
    const state = (outputMode: string) => ({ outputMode }) as LiveState;
    expect(toggledMode(state('logo'), 'logo')).toBe('live');
    expect(toggledMode(state('slide'), 'logo')).toBe('logo');
    expect(toggledMode(state('blank'), 'clear')).toBe('clear');
    expect(toggledMode(null, 'clear')).toBe('clear');
  });
});

describe('rail width', () => {
  const stored = (value: string | null) => () => ({ getItem: () => value });
  it.each([
    [null, 288],
    ['1000', 420],
    ['239.5', 240],
    ['300', 300],
    ['420', 420],
    ['wide', 288],
    ['', 288],
    ['0', 288],
    ['-5', 288],
    ['Infinity', 288],
  ])('reads %j as %i', (value, width) => {
    expect(readRailWidth(stored(value))).toBe(width);
  });

  it('falls back when storage fails and ignores a failed write', () => {
    expect(readRailWidth(() => { throw new Error('denied'); })).toBe(288);
    expect(readRailWidth(() => ({ getItem: () => { throw new Error('denied'); } }))).toBe(288);
    expect(() => writeRailWidth(() => ({ setItem: () => { throw new Error('full'); } }), 300)).not.toThrow();
    const saved: string[] = [];
    writeRailWidth(() => ({ setItem: (k: string, v: string) => void saved.push(`${k}=${v}`) }), 240);
    expect(saved).toEqual(['cr.resourceRailWidth=240']);
  });
});

describe('timers', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('keeps toasts in order of creation and removes each after its lifetime or on dismissal', () => {
    const store = createToastStore();
    const seen: Toast[][] = [];
    store.subscribe((l) => seen.push(l));
    store.error('a');
    store.success('b');
    store.error('c');
    expect(store.current().map((t) => `${t.id}:${t.kind}:${t.text}`)).toEqual(['1:error:a', '2:success:b', '3:error:c']);
    store.dismiss(3);
    store.dismiss(3);
    expect(seen.length).toBe(4);
    vi.advanceTimersByTime(2999);
    expect(store.current().map((t) => t.text)).toEqual(['a', 'b']);
    vi.advanceTimersByTime(1);
    expect(store.current().map((t) => t.text)).toEqual(['a']);
    vi.advanceTimersByTime(4000);
    expect(store.current()).toEqual([]);
    // A listener gets copies: changing one changes nothing in the store.
    seen[0].length = 0;
    expect(seen.at(-1)).toEqual([]);
  });

  it('runs a single click after 250 ms unless a double click comes first', () => {
    const log: string[] = [];
    const clicks = createClickSorter<string>((v) => log.push(`edit ${v}`), (v) => log.push(`add ${v}`));
    clicks.click('a');
    vi.advanceTimersByTime(249);
    expect(log).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(log).toEqual(['edit a']);
    clicks.click('b');
    clicks.click('b');
    clicks.doubleClick('b');
    vi.advanceTimersByTime(1000);
    expect(log).toEqual(['edit a', 'add b']);
    clicks.click('c');
    clicks.cancel();
    vi.advanceTimersByTime(1000);
    expect(log).toEqual(['edit a', 'add b']);
  });
});

const PASSAGE: ScripturePayload = { translationId: 'WEB', bookId: 'JHN', chapter: 3, verseStart: 16, verseEnd: 16, mode: 'auto' };

describe('shell actions', () => {
  const rowsOf = (...ids: string[]) => ({ schedule: ids.map((id) => ({ id })) }) as LiveState;

  // arrives: the states the live channel delivers after the add, in order.
  function setup(fail: Record<string, unknown> = {}, before: LiveState | null = rowsOf('a', 'b', 'c'), arrives: LiveState[] = []) {
    const calls: string[] = [];
    const errors: string[] = [];
    const waits: number[] = [];
    const method = (name: string) => (...args: unknown[]) => {
      calls.push(`${name}(${args.map((a) => JSON.stringify(a)).join(',')})`);
      return name in fail ? Promise.reject(fail[name]) : Promise.resolve();
    };
    const api = {
      addSongToSchedule: method('addSongToSchedule'),
      addScriptureToSchedule: method('addScriptureToSchedule'),
      addPresentationToSchedule: method('addPresentationToSchedule'),
      addMediaToSchedule: method('addMediaToSchedule'),
      goLive: method('goLive'),
    };
    const wait = async (test: (s: LiveState) => boolean, ms: number) => {
      waits.push(ms);
      return arrives.find(test) ?? null;
    };
    const actions = createShellActions(api, () => before, { error: (t) => errors.push(t) }, wait);
    return { actions, calls, errors, waits };
  }

  it('adds a passage and puts live the row the add produced, once its state arrives', async () => {
    // A state without the new row (another change) comes first; the new row lands mid-list.
    const { actions, calls, errors, waits } = setup({}, rowsOf('a', 'b', 'c'), [rowsOf('a', 'c'), rowsOf('a', 'new', 'c')]);
    expect(await actions.onAddScriptureAndGoLive(PASSAGE)).toBe(true);
    expect(calls).toEqual([`addScriptureToSchedule(${JSON.stringify(PASSAGE)})`, 'goLive(1)']);
    expect(errors).toEqual([]);
    expect(waits).toEqual([NEW_ROW_WAIT_MS]);
    const empty = setup({}, null, [rowsOf('x')]);
    await empty.actions.onAddScriptureAndGoLive(PASSAGE);
    expect(empty.calls[1]).toBe('goLive(0)');
  });

  it('takes two quick requests one after the other, each putting its own row live', async () => {
    let rows = ['a'];
    let addCount = 0;
    const calls: string[] = [];
    const api = {
      addSongToSchedule: async () => {},
      addPresentationToSchedule: async () => {},
      addMediaToSchedule: async () => {},
      addScriptureToSchedule: async () => {
        calls.push('add');
        rows = [...rows, `new${++addCount}`];
      },
      goLive: async (i: number) => void calls.push(`goLive(${i})`),
    };
    // The state holding a row arrives only after the add that made it has answered.
    const wait = async (test: (s: LiveState) => boolean) => {
      await Promise.resolve();
      const s = rowsOf(...rows);
      return test(s) ? s : null;
    };
    const actions = createShellActions(api, () => rowsOf(...rows), { error: () => {} }, wait);
    const [first, second] = await Promise.all([actions.onAddScriptureAndGoLive(PASSAGE), actions.onAddScriptureAndGoLive(PASSAGE)]);
    expect([first, second]).toEqual([true, true]);
    expect(calls).toEqual(['add', 'goLive(1)', 'add', 'goLive(2)']);
  });

  it('puts nothing live when the add fails or its row never arrives, with one notice', async () => {
    const { actions, calls, errors } = setup({ addScriptureToSchedule: 'Error: no such book' });
    expect(await actions.onAddScriptureAndGoLive(PASSAGE)).toBe(false);
    expect(calls).toEqual([`addScriptureToSchedule(${JSON.stringify(PASSAGE)})`]);
    expect(errors).toEqual(['no such book']);
    const lost = setup({}, rowsOf('a'), [rowsOf('a')]);
    expect(await lost.actions.onAddScriptureAndGoLive(PASSAGE)).toBe(false);
    expect(lost.calls).toEqual([`addScriptureToSchedule(${JSON.stringify(PASSAGE)})`]);
    expect(lost.errors).toEqual(['The passage was added, but its row did not arrive; nothing was put live']);
    const failedLive = setup({ goLive: '' }, rowsOf(), [rowsOf('n')]);
    await failedLive.actions.onAddScriptureAndGoLive(PASSAGE);
    expect(failedLive.errors).toEqual(['Could not put the passage live']);
  });

  it.each<[string, (a: ShellActions) => Promise<boolean>, string, unknown, string]>([
    ['onAddToSchedule', (a) => a.onAddToSchedule('x'), 'addSongToSchedule', 'x', 'Could not add the song to the schedule'],
    ['onAddScripture', (a) => a.onAddScripture(PASSAGE), 'addScriptureToSchedule', PASSAGE, 'Could not add the passage to the schedule'],
    ['onAddSermonToSchedule', (a) => a.onAddSermonToSchedule('x'), 'addPresentationToSchedule', 'x', 'Could not add the sermon to the schedule'],
    ['onAddMediaToSchedule', (a) => a.onAddMediaToSchedule('x'), 'addMediaToSchedule', 'x', 'Could not add the media to the schedule'],
  ])('%s calls its command and shows its failure', async (_action, run, method, arg, fallback) => {
    const ok = setup();
    expect(await run(ok.actions)).toBe(true);
    expect(ok.calls).toEqual([`${method}(${JSON.stringify(arg)})`]);
    const failed = setup({ [method]: new Error('Error: ') });
    expect(await run(failed.actions)).toBe(false);
    expect(failed.errors).toEqual([fallback]);
  });
});

describe('waiting for a live state', () => {
  it('answers the current or a coming state that passes, else null after the time', async () => {
    vi.useFakeTimers();
    const store = createLiveStore();
    store.apply(rowsState('a'));
    expect(await waitForState(store, (s) => s.schedule.length === 1, 100)).toEqual(rowsState('a'));
    const coming = waitForState(store, (s) => s.schedule.length === 2, 100);
    store.apply(rowsState('a', 'b'));
    expect(await coming).toEqual(rowsState('a', 'b'));
    const never = waitForState(store, () => false, 100);
    vi.advanceTimersByTime(100);
    expect(await never).toBeNull();
    vi.useRealTimers();
  });
});

const rowsState = (...ids: string[]) => ({ schedule: ids.map((id) => ({ id })) }) as LiveState;

describe('appearance', () => {
  it('sets or removes the colour scheme and scales the root font', () => {
    const attrs = new Map<string, string>();
    const root = {
      style: { fontSize: '' },
      setAttribute: (k: string, v: string) => void attrs.set(k, v),
      removeAttribute: (k: string) => void attrs.delete(k),
    };
    applyAppearance({ uiTheme: 'light', uiFontScale: 1.25 }, root);
    expect([attrs.get('data-theme'), root.style.fontSize]).toEqual(['light', '17.5px']);
    applyAppearance({ uiTheme: 'system', uiFontScale: 1 }, root);
    expect([attrs.has('data-theme'), root.style.fontSize]).toEqual([false, '14px']);
  });
});

describe('announcement save', () => {
  it.each([
    [true, 'new-1', null, true],
    [true, 'new-1', 'other', true],
    [false, 'a1', 'a1', true],
    [false, 'a1', 'a2', false],
    [false, 'a1', null, false],
  ])('new %s, saved %s, showing %s: starts the banner %s', (wasNew, id, active, starts) => {
    expect(startsBannerAfterSave(wasNew, id, active)).toBe(starts);
  });
});
