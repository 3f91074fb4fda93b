// The scripture tab on the fake facade: bible answers made up per question, some of
// them held back until the test lets them go, to see which answer the panel keeps.
import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { BIBLE_BOOKS } from '../../src/operator/scripture/books';
import { liveState, screenshot } from './harness';
import { useOperatorPage, type Call, type OpenOptions } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
let newRows = 0;
beforeEach(() => {
  page = t.page;
  newRows = 0;
});

const translation = (id: string, name: string, language: string, license: string, copyrightHolder: string | null) => ({
  id, name, language, license, copyrightHolder, versification: 'kjv', isBundled: true,
});
const TRANSLATIONS = [
  translation('KJV', 'King James Version', 'en', 'Public Domain', null),
  translation('WEB', 'World English Bible', 'en', 'Public Domain', 'eBible.org'),
  translation('NTX', 'New Testament Only', 'en', '', null),
  translation('ADB1905', 'Ang Dating Biblia', 'tl', 'Public Domain', null),
];

interface Hit {
  bookId: string;
  chapter: number;
  verse: number;
  snippet: string;
}

interface BibleFake {
  translations: unknown[];
  // Query text → hits, for any translation.
  search: Record<string, Hit[]>;
  // Answers held back until released: "search:<q>" or "passage:<book> <chapter>".
  hold: string[];
}

const LOVE_HITS: Hit[] = [
  { bookId: 'JHN', chapter: 13, verse: 34, snippet: 'that you «love» «one» «another»…' },
  { bookId: '1JN', chapter: 4, verse: 7, snippet: 'let us «love» «one» «another», for <b>love</b> is of God' },
  { bookId: 'ROM', chapter: 13, verse: 8, snippet: 'Owe no one anything, except to «love» «one» «another»' },
];

// Answers the bible commands from the tables above, on top of the fake bridge: every
// call still goes through it, so the test reads them all in order.
async function fakeBibles(fake: Partial<BibleFake> = {}) {
  const data: BibleFake = { translations: TRANSLATIONS, search: { 'love one another': LOVE_HITS }, hold: [], ...fake };
  const books = BIBLE_BOOKS.map((b, i) => ({ id: b.id, name: b.name, bookNumber: i + 1, chapterCount: b.id === 'JHN' ? 21 : 10 }));
  await page.addInitScript(
    ([d, canon]) => {
      const w = window as unknown as Record<string, unknown>;
      const held = new Map<string, () => void>();
      w.__release = (key: string) => held.get(key)?.();
      const hold = (key: string) =>
        d.hold.includes(key) ? new Promise<void>((ok) => held.set(key, ok)) : Promise.resolve();
      const verseCount = (book: string, chapter: number) => (book === 'JHN' && chapter === 3 ? 36 : 20);
      const answer = async (m: { cmd: string; args: Record<string, any> }): Promise<unknown> => {
        const a = m.args;
        switch (m.cmd) {
          case 'bibles:list':
            return d.translations;
          case 'bibles:books': {
            const local = a.translationId === 'ADB1905' ? { JHN: 'Juan', PSA: 'Awit' } : ({} as Record<string, string>);
            return canon
              .filter((b) => a.translationId !== 'NTX' || b.bookNumber >= 40)
              .map((b) => ({ ...b, translationId: a.translationId, name: local[b.id as 'JHN'] ?? b.name }));
          }
          case 'bibles:passage': {
            await hold(`passage:${a.bookId} ${a.chapter}`);
            const out = [];
            for (let v = 1; v <= verseCount(a.bookId, a.chapter); v++) {
              if ((a.verseStart === null || v >= a.verseStart) && (a.verseEnd === null || v <= a.verseEnd)) {
                out.push({ translationId: a.translationId, bookId: a.bookId, chapter: a.chapter, verse: v, text: `${a.translationId} ${a.bookId} ${a.chapter}:${v}.` });
              }
            }
            return out;
          }
          case 'bibles:search':
            await hold(`search:${a.q}`);
            return (d.search[a.q] ?? []).map((h) => ({ ...h, translationId: a.translationId, text: h.snippet.replace(/[«»]/g, '') }));
        }
        return undefined;
      };
      let bridge: any;
      Object.defineProperty(window, 'webkit', {
        configurable: true,
        get: () => bridge,
        set(v) {
          const post = v.messageHandlers.cr.postMessage;
          v.messageHandlers.cr.postMessage = async (text: string) => {
            const reply = await post(text);
            const value = await answer(JSON.parse(text));
            return value === undefined ? reply : JSON.stringify({ ok: true, value });
          };
          bridge = v;
        },
      });
    },
    [data, books] as const,
  );
}

const commands = () => op().commands();
const box = () => page.getByLabel('Reference or words');
const preview = () => page.locator('.op-sc-preview');
const hits = () => page.locator('.op-sc-hit');
const bibleCalls = async (cmd: string) => (await commands()).filter((c) => c.cmd === cmd).map((c) => c.args);
const added = async () => (await commands()).filter((c) => c.cmd === 'schedule:addScripture' || c.cmd === 'controller:goLive');
const addCall = (payload: Record<string, unknown>): Call => ({ cmd: 'schedule:addScripture', args: { payload } });
const passage = (translationId: string, bookId: string, chapter: number, verseStart: number, verseEnd: number, mode = 'auto') => ({
  translationId, bookId, chapter, verseStart, verseEnd, mode,
});
// Two frames: whatever a settled answer would draw has been drawn.
const settle = () => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
const release = async (key: string) => {
  await page.evaluate((k) => (window as unknown as { __release: (k: string) => void }).__release(k), key);
  await settle();
};

// The state the server pushes after the add-th add: the schedule with one more row.
// An add that goes live puts that row live.
async function rowArrives(adds: number) {
  await expect.poll(async () => (await bibleCalls('schedule:addScripture')).length).toBe(adds);
  newRows++;
  const extra = Array.from({ length: newRows }, (_, i) => ({ id: `it-new-${i}`, position: 3 + i, type: 'scripture', title: 'Added', slideCount: 1 }));
  t.channel.send(liveState({ rev: 1 + newRows, schedule: [...liveState().schedule, ...extra] }));
}

const NEW_ROW_LIVE: Call = { cmd: 'controller:goLive', args: { itemIndex: 3, slideIndex: null } };

// One add, then one that goes live and so puts the row it made live.
async function expectAddedThenLive(first: Record<string, unknown>, second: Record<string, unknown>) {
  await rowArrives(2);
  await expect.poll(added).toEqual([addCall(first), addCall(second), NEW_ROW_LIVE]);
}

async function openScripture(o: OpenOptions = {}, fake: Partial<BibleFake> = {}) {
  await fakeBibles(fake);
  await op().open(o);
  await op().button('Scripture').click();
  await page.waitForSelector('.op-sc');
}

describe('scripture panel: translations', () => {
  it.each([
    ['the first when no default is set', {}, ['King James Version', 'World English Bible', 'New Testament Only', 'Ang Dating Biblia'], 'KJV', 'Public Domain'],
    ['one with neither holder nor licence, without attribution', { defaultTranslationId: 'NTX' }, null, 'NTX', ''],
    ['the default, with its attribution', { defaultTranslationId: 'WEB' }, null, 'WEB', 'eBible.org · Public Domain'],
    ['hidden ones left out', { hiddenTranslationIds: ['KJV', 'NTX'] }, ['World English Bible', 'Ang Dating Biblia'], 'WEB', 'eBible.org · Public Domain'],
    ['a hidden default is not chosen', { defaultTranslationId: 'KJV', hiddenTranslationIds: ['KJV'] }, null, 'WEB', 'eBible.org · Public Domain'],
    ['all of them when every one is hidden', { hiddenTranslationIds: ['KJV', 'WEB', 'NTX', 'ADB1905'] }, ['King James Version', 'World English Bible', 'New Testament Only', 'Ang Dating Biblia'], 'KJV', 'Public Domain'],
  ] as const)('offers %s', async (_name, settings, names, chosen, credit) => {
    await openScripture({ settings });
    const select = page.getByLabel('Translation');
    await expect.poll(() => select.inputValue()).toBe(chosen);
    if (names) expect(await select.locator('option').allTextContents()).toEqual(names);
    expect(await page.locator('.op-sc-credit').allTextContents()).toEqual(credit === '' ? [] : [credit]);
    await expect.poll(() => bibleCalls('bibles:books')).toEqual([{ translationId: chosen }]);
  });

  it('shows the texts of its controls', async () => {
    await openScripture();
    const modes = page.getByLabel('Slides');
    expect(await modes.getAttribute('title')).toBe('How a passage is chunked into slides');
    expect(await modes.locator('option').allTextContents()).toEqual(['Auto-fit slides (recommended)', '1 verse / slide', '3 verses / slide']);
    expect(await modes.inputValue()).toBe('auto');
    expect(await box().getAttribute('placeholder')).toBe('Jn 3:16 · or any words');
    await expect.poll(() => page.locator('.op-sc-credit').textContent()).toBe('Public Domain');
    expect(await page.locator('.op-sc-toggle').textContent()).toBe('Browse books');
    expect(await page.locator('.op-sc-toggle').getAttribute('aria-expanded')).toBe('true');
  });

  it('with no translation it shows nothing to pick, yet a typed reference is still handed on', async () => {
    await openScripture({}, { translations: [] });
    await box().fill('Jn 3:16');
    await box().press('Enter');
    await expect.poll(added).toEqual([addCall(passage('', 'JHN', 3, 16, 16))]);
    const called = (await commands()).map((c) => c.cmd);
    expect(called.filter((c) => c.startsWith('bibles:'))).toEqual(['bibles:list']);
    expect(await page.locator('.op-sc-books button').count()).toBe(0);
  });
});

describe('scripture panel: references', () => {
  it('previews a verse in superscript and adds it; Shift+Enter adds and goes live; the mode goes along', async () => {
    await openScripture({ settings: { defaultTranslationId: 'WEB' } });
    await box().fill('Jn 3:16');
    await expect.poll(() => preview().locator('.op-sc-preview-text').textContent()).toBe('¹⁶ WEB JHN 3:16.');
    expect(await preview().locator('.op-sc-preview-heading').textContent()).toBe('John 3:16');
    expect(await bibleCalls('bibles:passage')).toEqual([{ translationId: 'WEB', bookId: 'JHN', chapter: 3, verseStart: 16, verseEnd: 16 }]);
    await box().press('Enter');
    await page.getByLabel('Slides').selectOption('per-verse');
    await box().press('Shift+Enter');
    await expectAddedThenLive(passage('WEB', 'JHN', 3, 16, 16), passage('WEB', 'JHN', 3, 16, 16, 'per-verse'));
  });

  it('a chapter previews every verse, three lines of it, and adds them all; before the preview comes it adds verse 1', async () => {
    await openScripture({}, { hold: ['passage:JHN 3'] });
    await box().fill('john 3');
    await expect.poll(() => preview().locator('.op-sc-preview-text').textContent()).toBe('…');
    await op().button('Add (⏎)').click();
    await release('passage:JHN 3');
    const text = preview().locator('.op-sc-preview-text');
    await expect.poll(() => text.textContent()).toMatch(/^¹ KJV JHN 3:1\. {2}² KJV JHN 3:2\. .* ³⁶ KJV JHN 3:36\.$/);
    // Three lines of the box's line height at most.
    const [height, line] = await text.evaluate((e) => [e.clientHeight, parseFloat(getComputedStyle(e).lineHeight)]);
    expect(height).toBeLessThanOrEqual(3 * line + 1);
    expect(await preview().locator('.op-sc-preview-heading').textContent()).toBe('John 3');
    await screenshot(page, 'scripture-preview-dark');
    await op().button('Add + Live (⇧⏎)').click();
    await expectAddedThenLive(passage('KJV', 'JHN', 3, 1, 1), passage('KJV', 'JHN', 3, 1, 36));
  });

  it('drops a preview answer for a reference no longer in the box', async () => {
    await openScripture({}, { hold: ['passage:JHN 3'] });
    await box().fill('john 3');
    await expect.poll(() => bibleCalls('bibles:passage')).toHaveLength(1);
    await box().fill('john 4:2');
    await expect.poll(() => preview().locator('.op-sc-preview-text').textContent()).toBe('² KJV JHN 4:2.');
    await release('passage:JHN 3');
    expect(await preview().locator('.op-sc-preview-text').textContent()).toBe('² KJV JHN 4:2.');
    expect(await preview().locator('.op-sc-preview-heading').textContent()).toBe('John 4:2');
  });

  it('a backward range previews nothing and adds its first verse', async () => {
    await openScripture();
    await box().fill('psalm 23:6-1');
    await expect.poll(() => preview().locator('.op-sc-preview-text').textContent()).toBe('No such verse in this translation.');
    expect(await bibleCalls('bibles:passage')).toEqual([{ translationId: 'KJV', bookId: 'PSA', chapter: 23, verseStart: 6, verseEnd: 1 }]);
    expect(await preview().locator('.op-sc-preview-heading').textContent()).toBe('Psalms 23:6-1');
    await box().press('Enter');
    await expect.poll(added).toEqual([addCall(passage('KJV', 'PSA', 23, 6, 6))]);
  });

  it('suggests books for a start, and a suggestion writes its name into the box', async () => {
    await openScripture();
    await box().fill('jo');
    const chips = page.locator('.op-sc-suggestions button');
    expect(await chips.allTextContents()).toEqual(['Joshua', 'Job', 'Joel', 'Jonah', 'John']);
    await chips.getByText('John', { exact: true }).click();
    expect(await box().inputValue()).toBe('John ');
    expect(await box().evaluate((e) => e === document.activeElement)).toBe(true);
    expect(await chips.count()).toBe(0);
    await page.keyboard.type('3:16');
    await expect.poll(() => preview().locator('.op-sc-preview-heading').textContent()).toBe('John 3:16');
  });

  it.each([
    ['x', true],
    ['John 3:16a', true],
    ['jo', true],
    ['Jn 3:16', false],
    ['1 cor 13:4–7', false],
    ['love one another', false],
    ['', false],
  ])('the box for %j has a red border: %s', async (text, red) => {
    const adds = text === 'Jn 3:16' || text === '1 cor 13:4–7' || text === 'love one another' ? 1 : 0;
    await openScripture();
    await box().fill(text);
    const colour = await box().evaluate((e) => getComputedStyle(e).borderTopColor);
    expect(colour === 'rgb(229, 72, 77)').toBe(red);
    // Enter on anything unusable adds nothing; on a search it adds the first hit.
    if (text === 'love one another') await expect.poll(() => hits().count()).toBe(3);
    await box().press('Enter');
    await settle();
    expect((await added()).length).toBe(adds);
    if (red) expect(await op().button('Add (⏎)').count()).toBe(0);
  });
});

describe('scripture panel: search', () => {
  it('searches on every change, marks the matched words as text, and adds the highlighted hit', async () => {
    await openScripture({ settings: { defaultTranslationId: 'WEB' } });
    await box().click();
    await page.keyboard.type('love one another');
    await expect.poll(() => hits().count()).toBe(3);
    const queries = (await bibleCalls('bibles:search')).map((a) => a.q);
    expect(queries[0]).toBe('lo');
    expect(queries.at(-1)).toBe('love one another');
    expect(queries).toHaveLength('love one another'.length - 1);
    expect(await hits().allTextContents()).toEqual([
      'Jn 13:34that you love one another…',
      '1jn 4:7let us love one another, for <b>love</b> is of God',
      'Ro 13:8Owe no one anything, except to love one another',
    ]);
    expect(await hits().nth(1).locator('mark').allTextContents()).toEqual(['love', 'one', 'another']);
    expect(await hits().nth(1).locator('b').count()).toBe(0);
    expect(await hits().first().getAttribute('title')).toBe('Enter to add · Shift+Enter to add & go live');
    expect(await page.locator('[aria-selected="true"]').textContent()).toMatch(/^Jn 13:34/);
    await screenshot(page, 'scripture-search-dark');

    await box().press('ArrowDown');
    await box().press('ArrowDown');
    await box().press('ArrowDown');
    expect(await page.locator('[aria-selected="true"]').textContent()).toMatch(/^Ro 13:8/);
    await box().press('ArrowUp');
    await box().press('Enter');
    await box().press('ArrowUp');
    await box().press('ArrowUp');
    expect(await page.locator('[aria-selected="true"]').textContent()).toMatch(/^Jn 13:34/);
    await box().press('Shift+Enter');
    await rowArrives(2);
    await expect.poll(async () => (await added()).length).toBe(3);
    await hits().nth(2).hover();
    expect(await hits().nth(2).getAttribute('aria-selected')).toBe('true');
    await hits().nth(2).dblclick();
    await expect.poll(added).toEqual([
      addCall(passage('WEB', '1JN', 4, 7, 7)),
      addCall(passage('WEB', 'JHN', 13, 34, 34)),
      NEW_ROW_LIVE,
      addCall(passage('WEB', 'ROM', 13, 8, 8)),
    ]);
    expect(await box().inputValue()).toBe('love one another');
  });

  it('keeps the answer of the latest query when an earlier one comes late', async () => {
    await openScripture({}, { hold: ['search:love one anothe'] });
    await box().fill('love one anothe');
    await expect.poll(() => bibleCalls('bibles:search')).toHaveLength(1);
    await box().fill('love one another');
    await expect.poll(() => hits().count()).toBe(3);
    await release('search:love one anothe');
    expect(await hits().count()).toBe(3);
  });

  it('Enter while the search for the words in the box is pending adds nothing, not a hit of the previous words', async () => {
    const grace = [{ bookId: 'ROM', chapter: 3, verse: 24, snippet: 'justified freely by his «grace»' }];
    await openScripture({}, { search: { 'love one another': LOVE_HITS, grace }, hold: ['search:grace'] });
    await box().fill('love one another');
    await expect.poll(() => hits().count()).toBe(3);
    await box().fill('grace');
    await expect.poll(() => bibleCalls('bibles:search')).toContainEqual({ translationId: 'KJV', q: 'grace' });
    // The previous words' hits still show while the new search is pending.
    expect(await hits().count()).toBe(3);
    await box().press('Enter');
    await release('search:grace');
    await expect.poll(() => hits().allTextContents()).toEqual(['Ro 3:24justified freely by his grace']);
    await box().press('Enter');
    await expect.poll(added).toEqual([addCall(passage('KJV', 'ROM', 3, 24, 24))]);
  });

  it('says "No matches." after a search that found nothing; a failed search leaves the hits; another translation clears them', async () => {
    await openScripture();
    await box().fill('nothing here');
    await expect.poll(() => page.locator('.op-sc-hits.op-sc-none').textContent()).toBe('No matches.');
    await box().fill('love one another');
    await expect.poll(() => hits().count()).toBe(3);
    await page.evaluate(() => {
      // The next search fails.
      const bridge = (window as unknown as { webkit: { messageHandlers: { cr: { postMessage: (t: string) => Promise<string> } } } }).webkit.messageHandlers.cr;
      const post = bridge.postMessage;
      bridge.postMessage = async (text) => {
        const reply = await post(text);
        return text.includes('bibles:search') ? '{"ok":false,"error":"fts5: syntax error"}' : reply;
      };
    });
    await box().press('End');
    await page.keyboard.type('.');
    await box().fill('love one another');
    await settle();
    expect(await hits().count()).toBe(3);
    expect(await op().toastTexts()).toEqual([]);
    const before = (await bibleCalls('bibles:search')).length;
    await page.getByLabel('Translation').selectOption('WEB');
    // Cleared at once; the new translation's answer is the failure, so they stay cleared.
    await expect.poll(() => page.locator('.op-sc-hits.op-sc-none').textContent()).toBe('No matches.');
    expect((await bibleCalls('bibles:search')).slice(before)).toEqual([{ translationId: 'WEB', q: 'love one another' }]);
  });

  it.each(['dark', 'light'])('a long list of hits keeps the rows in view in the page; the arrows walk it, scrolling the highlighted hit into view (%s)', async (uiTheme) => {
    // Snippets of one and of two lines.
    const many: Hit[] = Array.from({ length: 400 }, (_, i) => ({
      bookId: 'PSA', chapter: 1 + Math.floor(i / 20), verse: 1 + (i % 20),
      snippet: i % 3 ? `«grace» ${i}` : `the «grace» of the Lord, hit ${i}, and words enough to fill a second line of the rail`,
    }));
    await openScripture({ settings: { defaultTranslationId: 'WEB', uiTheme } }, { search: { grace: many } });
    await box().fill('grace');
    await expect.poll(() => hits().count()).toBeGreaterThan(5);
    expect(await hits().count()).toBeLessThan(60);
    const selected = () => page.locator('[aria-selected="true"]');
    const selectedInView = () =>
      page.locator('.op-sc-hits').evaluate((list) => {
        const hit = list.querySelector('[aria-selected="true"]')!.getBoundingClientRect();
        const view = list.getBoundingClientRect();
        return hit.top >= view.top - 0.5 && hit.bottom <= view.bottom + 0.5;
      });
    for (let i = 0; i < 120; i++) await box().press('ArrowDown');
    await expect.poll(() => selected().textContent()).toMatch(/^Ps 7:1the grace of the Lord, hit 120/);
    await expect.poll(selectedInView).toBe(true);
    expect(await hits().count()).toBeLessThan(60);
    for (let i = 0; i < 50; i++) await box().press('ArrowUp');
    await expect.poll(() => selected().textContent()).toBe('Ps 4:11grace 70');
    await expect.poll(selectedInView).toBe(true);
    await screenshot(page, `scripture-many-hits-${uiTheme}`);
    await box().press('Enter');
    await expect.poll(added).toEqual([addCall(passage('WEB', 'PSA', 4, 11, 11))]);
  });

  it('labels verses with the local book names of a translation that has them; suggestions stay English', async () => {
    await openScripture({ settings: { defaultTranslationId: 'ADB1905' } });
    await expect.poll(() => bibleCalls('bibles:books')).toEqual([{ translationId: 'ADB1905' }]);
    await box().fill('Jn 3:16');
    await expect.poll(() => preview().locator('.op-sc-preview-heading').textContent()).toBe('Juan 3:16');
    await box().fill('love one another');
    await expect.poll(() => hits().locator('.op-sc-hit-ref').allTextContents()).toEqual(['Juan 13:34', '1 Juan 4:7', 'Roma 13:8']);
    await box().fill('awi');
    await expect.poll(() => page.locator('.op-sc-suggestions button').allTextContents()).toEqual(['Psalms', 'Song of Solomon']);
  });
});

describe('scripture panel: focus', () => {
  it('Ctrl+K focuses the box and selects its text, also when the tab is shown after it', async () => {
    await fakeBibles();
    await op().open();
    await page.keyboard.press('Control+k');
    await op().button('Scripture').click();
    await page.waitForSelector('.op-sc');
    await expect.poll(() => box().evaluate((e) => e === document.activeElement)).toBe(true);
    await page.keyboard.type('Jn 3:16');
    await page.getByLabel('Slides').focus();
    await page.keyboard.press('Control+k');
    await expect.poll(() => box().evaluate((e: HTMLInputElement) => [e === document.activeElement, e.selectionStart, e.selectionEnd])).toEqual([true, 0, 7]);
  });

  it('is not focused when the shell never asked', async () => {
    await openScripture();
    expect(await box().evaluate((e) => e === document.activeElement)).toBe(false);
  });
});

describe('scripture browser', () => {
  const books = () => page.locator('.op-sc-books .op-sc-chip');
  const cell = (noun: string, n: number) => page.getByRole('button', { name: `${noun} ${n}`, exact: true });
  const heading = () => page.locator('.op-sc-browser .op-sc-heading');

  it('filters the books by what is typed; says when none is left', async () => {
    await openScripture();
    await expect.poll(() => books().count()).toBe(66);
    expect(await heading().textContent()).toBe('Books');
    await box().fill('jo');
    expect(await heading().textContent()).toBe('Books (matching “jo”)');
    expect(await books().allTextContents()).toEqual(['Joshua', 'Job', 'Joel', 'Jonah', 'John']);
    await box().fill('Jn');
    expect(await books().allTextContents()).toEqual(['John']);
    await box().fill('Jn 3');
    expect(await heading().textContent()).toBe('Books');
    await box().fill('xq');
    expect(await page.locator('.op-sc-browser .op-sc-none').textContent()).toBe('No book matches.');
    await page.getByRole('button', { name: 'Browse books' }).click();
    expect(await page.locator('.op-sc-browser').count()).toBe(0);
    expect(await page.locator('.op-sc-toggle').getAttribute('aria-expanded')).toBe('false');
  });

  it('picks book, chapter and a shift-clicked range, adds it, and goes back', async () => {
    await openScripture({ settings: { defaultTranslationId: 'WEB', uiTheme: 'light' } });
    await books().getByText('John', { exact: true }).click();
    expect(await heading().textContent()).toBe('John');
    const chapters = page.locator('.op-sc-chapters .op-sc-cell');
    expect(await chapters.count()).toBe(21);
    expect(await page.locator('.op-sc-grid').evaluate((e) => getComputedStyle(e).gridTemplateColumns.split(' ').length)).toBe(7);
    await cell('Chapter', 3).click();
    await expect.poll(() => page.locator('.op-sc-verses .op-sc-cell').count()).toBe(36);
    expect(await bibleCalls('bibles:passage')).toEqual([{ translationId: 'WEB', bookId: 'JHN', chapter: 3, verseStart: null, verseEnd: null }]);
    expect(await page.locator('.op-sc-grid').evaluate((e) => getComputedStyle(e).gridTemplateColumns.split(' ').length)).toBe(9);
    expect(await heading().textContent()).toBe('John 3');
    expect(await page.locator('.op-sc-hint').textContent()).toBe('Shift-click for a range · Enter to add (starts at v1)');
    await cell('Verse', 3).click();
    expect(await heading().textContent()).toBe('John 3 · 1 verse selected');
    await cell('Verse', 7).click({ modifiers: ['Shift'] });
    expect(await heading().textContent()).toBe('John 3 · 5 verses selected');
    expect(await page.locator('.op-sc-verses [aria-pressed="true"]').allTextContents()).toEqual(['3', '4', '5', '6', '7']);
    expect(await page.locator('.op-sc-hint').textContent()).toBe('Shift-click for a range · Enter to add');
    await screenshot(page, 'scripture-browser-light');
    await cell('Verse', 5).click();
    await op().button('Add').click();
    await page.locator('.op-sc-verses').getByRole('button', { name: 'Add + Live', exact: true }).click();
    await expectAddedThenLive(passage('WEB', 'JHN', 3, 3, 7), passage('WEB', 'JHN', 3, 3, 7));

    await page.getByRole('button', { name: '‹ chapters' }).click();
    expect(await chapters.count()).toBe(21);
    await page.getByRole('button', { name: '‹ all books' }).click();
    expect(await books().count()).toBe(66);
  });

  it('Enter in the verse view adds verse 1 when nothing is selected; Shift+Enter goes live', async () => {
    await openScripture();
    await books().getByText('Genesis', { exact: true }).click();
    await cell('Chapter', 2).click();
    await expect.poll(() => page.locator('.op-sc-verses .op-sc-cell').count()).toBe(20);
    await cell('Verse', 4).focus();
    await page.keyboard.press('Enter');
    expect(await page.locator('.op-sc-verses [aria-pressed="true"]').allTextContents()).toEqual(['1']);
    await cell('Verse', 9).click({ modifiers: ['Shift'] });
    await page.keyboard.press('Shift+Enter');
    await expectAddedThenLive(passage('KJV', 'GEN', 2, 1, 1), passage('KJV', 'GEN', 2, 1, 9));
    // The back button keeps its Enter.
    await page.getByRole('button', { name: '‹ chapters' }).focus();
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.op-sc-chapters .op-sc-cell').count()).toBe(10);
    expect(await added()).toHaveLength(3);
  });

  it.each([
    ['Add', false],
    ['Add + Live', true],
  ])('Enter on a focused "%s" in the verse view presses that button', async (name, live) => {
    await openScripture();
    await books().getByText('Genesis', { exact: true }).click();
    await cell('Chapter', 2).click();
    await cell('Verse', 4).click();
    await page.locator('.op-sc-verses').getByRole('button', { name, exact: true }).focus();
    await page.keyboard.press('Enter');
    await rowArrives(1);
    await expect.poll(added).toEqual([addCall(passage('KJV', 'GEN', 2, 4, 4)), ...(live ? [NEW_ROW_LIVE] : [])]);
  });

  it('keeps the chosen book and verses in a translation that has the book, not in one that lacks it', async () => {
    await openScripture();
    await books().getByText('John', { exact: true }).click();
    await cell('Chapter', 3).click();
    await cell('Verse', 16).click();
    await page.getByLabel('Translation').selectOption('WEB');
    await expect.poll(() => bibleCalls('bibles:books')).toHaveLength(2);
    await settle();
    expect(await heading().textContent()).toBe('John 3 · 1 verse selected');
    await page.getByLabel('Translation').selectOption('NTX');
    await expect.poll(() => bibleCalls('bibles:books')).toHaveLength(3);
    expect(await heading().textContent()).toBe('John 3 · 1 verse selected');
    await page.getByLabel('Translation').selectOption('KJV');
    await page.getByRole('button', { name: '‹ chapters' }).click();
    await page.getByRole('button', { name: '‹ all books' }).click();
    await books().getByText('Genesis', { exact: true }).click();
    expect(await heading().textContent()).toBe('Genesis');
    await page.getByLabel('Translation').selectOption('NTX');
    await expect.poll(() => heading().textContent()).toBe('Books');
    expect(await books().first().textContent()).toBe('Matthew');
  });
});
