import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { screenshot } from './harness';
import { holdCalls, useOperatorPage, type Call, type OpenOptions } from './operatorPage';

const { t, op } = useOperatorPage();
let page: Page;
beforeEach(() => void (page = t.page));

const dialog = () => page.getByRole('dialog');
const inDialog = (name: string) => dialog().getByRole('button', { name, exact: true });
const field = (label: string) => dialog().getByLabel(label, { exact: true });
const question = () => page.getByRole('alertdialog');
const answer = (name: string) => question().getByRole('button', { name, exact: true });
const saves = async () => (await op().commands()).filter((c: Call) => c.cmd === 'songs:save').map((c) => c.args.input);

const THEMES = [
  { id: 'theme-1', name: 'Worship Dawn' },
  { id: 'theme-2', name: 'Plain Dark' },
];

const CHORUS = 'Glory, glory, hallelujah\nHis truth is marching on';
const LYRICS = `Mine eyes have seen the glory\nOf the coming of the Lord\n\n${CHORUS}\n\nGLORY, glory,  hallelujah his truth is marching on`;

async function openNew(o: OpenOptions = {}) {
  await op().open({ ...o, replies: { 'themes:list': JSON.stringify(THEMES), ...o.replies } });
  await op().button('New song').click();
  await expect.poll(() => dialog().getAttribute('aria-label')).toBe('New song');
}

const STORED = {
  id: 'song-1', title: 'Amazing Grace', author: 'John Newton', copyright: null, ccliNumber: '22025', themes: null,
  keySignature: 'G', tempoBpm: 72, notes: 'Keys come in softly', defaultThemeId: 'theme-2', linesPerSlide: 2, slideMode: 'rows',
  createdAt: '2026-01-01T00:00:00Z', updatedAt: '2026-01-01T00:00:00Z',
  sections: [
    {
      id: 'sec-1', songId: 'song-1', label: 'Verse 1', kind: 'verse', sortOrder: 0, repeatHint: null,
      slides: [
        { id: 'sl-1', songId: 'song-1', sectionId: 'sec-1', slideIndexInSection: 0, lines: ['Amazing grace, how sweet the sound', 'That saved a wretch like me'], themeId: null },
        { id: 'sl-2', songId: 'song-1', sectionId: 'sec-1', slideIndexInSection: 1, lines: ['I once was lost, but now am found', 'Was blind, but now I see'], themeId: null },
      ],
    },
    {
      id: 'sec-2', songId: 'song-1', label: 'Chorus', kind: 'chorus', sortOrder: 1, repeatHint: null,
      slides: [{ id: 'sl-3', songId: 'song-1', sectionId: 'sec-2', slideIndexInSection: 0, lines: ['My chains are gone'], themeId: null }],
    },
  ],
  arrangement: [0, 1, 0],
};

async function openStored(o: OpenOptions = {}, song: unknown = STORED) {
  const replies = { 'themes:list': JSON.stringify(THEMES), 'songs:get': JSON.stringify(song), ...o.replies };
  await op().open({ ...o, replies });
  await page.locator('[data-cr-song="song-1"]').click();
  await expect.poll(() => field('Title').inputValue()).toBe('Amazing Grace');
}

const holdReplies = (cmd: string) => holdCalls(page, cmd);

const hitTitles = () => dialog().locator('.se-hit-title').allTextContents();
const searchMessage = () => dialog().locator('.se-search-message').textContent();

describe('song editor: lyrics search', () => {
  it('needs a title or author; searches with both trimmed; an empty answer says so', async () => {
    await openNew({ replies: { 'lyrics:search': '[]' } });
    expect(await inDialog('Search').isDisabled()).toBe(true);
    expect(await dialog().getByText('Type a song title first.').count()).toBe(1);
    expect(await dialog().getByText('(uses the title & author above · lrclib.net)').count()).toBe(1);

    await field('Author(s)').fill('  Julia Ward Howe ');
    expect(await dialog().locator('.se-query').textContent()).toBe('“Julia Ward Howe”');
    await field('Title').fill(' Battle Hymn ');
    expect(await dialog().locator('.se-query').textContent()).toBe('“Battle Hymn Julia Ward Howe”');
    await inDialog('Search').click();
    await expect.poll(searchMessage).toBe('No lyrics found for that search.');
    expect((await op().commands()).filter((c) => c.cmd === 'lyrics:search')).toEqual([
      { cmd: 'lyrics:search', args: { query: 'Battle Hymn Julia Ward Howe' } },
    ]);
  });

  it('drops an answer that arrives after a later search, and a late failure raises no toast', async () => {
    await openNew();
    const lyrics = await holdReplies('lyrics:search');
    const hit = (trackName: string) => ({ id: 0, trackName, artistName: 'Howe', albumName: null, durationS: null, plainLyrics: 'x', hasSynced: false });
    for (const title of ['First', 'Second', 'Third']) {
      await inDialog('Details & Import').click();
      await field('Title').fill(title);
      await inDialog('Search').click();
      expect(await inDialog('Search').isDisabled()).toBe(true);
      expect(await dialog().locator('.se-spin').count()).toBe(1);
      if (title !== 'Third') await inDialog('Tag Sections').click();
    }
    await expect.poll(() => lyrics.args()).toEqual([{ query: 'First' }, { query: 'Second' }, { query: 'Third' }]);
    await lyrics.reply(2, { ok: true, value: [hit('Third')] });
    await expect.poll(hitTitles).toEqual(['Third']);
    expect(await inDialog('Search').isDisabled()).toBe(false);
    await lyrics.reply(1, { ok: true, value: [hit('Second')] });
    await lyrics.reply(0, { ok: false, error: 'Error: lrclib.net timed out' });
    // Drawn after the late answers were handled: they changed nothing.
    await field('Author(s)').fill('Howe');
    await expect.poll(() => dialog().locator('.se-query').textContent()).toBe('“Third Howe”');
    expect(await hitTitles()).toEqual(['Third']);
    expect(await dialog().locator('.se-search-message').count()).toBe(0);
    expect(await op().toastTexts()).toEqual([]);
  });

  it('a second search replaces the list and the message of the first', async () => {
    await openNew({ replies: { 'lyrics:search': '[]' } });
    await field('Title').fill('Nothing');
    await inDialog('Search').click();
    await expect.poll(searchMessage).toBe('No lyrics found for that search.');
    const lyrics = await holdReplies('lyrics:search');
    await inDialog('Search').click();
    expect(await dialog().locator('.se-search-message').count()).toBe(0);
    await expect.poll(() => lyrics.args()).toEqual([{ query: 'Nothing' }]);
    await lyrics.reply(0, { ok: true, value: [{ id: 3, trackName: 'Found', artistName: 'A', albumName: null, durationS: null, plainLyrics: 'x', hasSynced: false }] });
    await expect.poll(hitTitles).toEqual(['Found']);
    expect(await dialog().locator('.se-search-message').count()).toBe(0);
  });

  it.each([
    ['the failure text', 'Error: lyrics:search: Error: lrclib.net returned 500', 'lrclib.net returned 500'],
    ['the fallback when the failure has no text', 'Error: ', "Couldn't reach lrclib.net"],
  ])('a failed search shows %s with its suffix and as a toast', async (_name, error, text) => {
    await openNew({ errors: { 'lyrics:search': error } });
    await field('Title').fill('Battle Hymn');
    await inDialog('Search').click();
    await expect.poll(searchMessage).toBe(`${text} — you can still paste lyrics below.`);
    expect(await op().toastTexts()).toEqual([text]);
    expect(await inDialog('Search').isDisabled()).toBe(false);
  });

  it('picking a hit keeps a typed title, fills an empty author, puts the lyrics in the paste box as text', async () => {
    const hits = [
      { id: 1, trackName: '<b>Battle Hymn</b>', artistName: '<img src=x onerror=alert(1)>', albumName: null, durationS: 215, plainLyrics: `${LYRICS}\n<script>x</script>`, hasSynced: true },
      { id: 2, trackName: 'Other', artistName: 'Someone', albumName: 'A', durationS: null, plainLyrics: 'Other words', hasSynced: false },
    ];
    await openNew({ replies: { 'lyrics:search': JSON.stringify(hits) } });
    await field('Title').fill('My title');
    await inDialog('Search').click();
    await expect.poll(hitTitles).toEqual(['<b>Battle Hymn</b>', 'Other']);
    expect(await dialog().locator('.se-hit-artist').first().textContent()).toBe('<img src=x onerror=alert(1)>');
    expect(await dialog().locator('.se-hits img, .se-hits b').count()).toBe(0);
    await screenshot(page, 'song-editor-search-hits-dark');

    await dialog().locator('.se-hit').first().click();
    expect(await dialog().locator('.se-hit').count()).toBe(0);
    expect(await field('Title').inputValue()).toBe('My title');
    expect(await field('Author(s)').inputValue()).toBe('<img src=x onerror=alert(1)>');
    expect(await field('Paste lyrics').inputValue()).toBe(`${LYRICS}\n<script>x</script>`);
    // Nothing is split until asked.
    await inDialog('Tag Sections').click();
    expect(await dialog().locator('[data-se-section]').count()).toBe(1);
  });
});

describe('song editor: split & tag', () => {
  it('asks "Replace sections" only when sections hold text and the setting is on', async () => {
    await openNew();
    await field('Paste lyrics').fill(LYRICS);
    expect(await dialog().locator('.se-preview-slide').count()).toBe(1);
    await inDialog('Split & tag').click();
    // The one empty "Verse 1" is replaced without asking.
    await expect.poll(() => dialog().locator('[data-se-section]').count()).toBe(2);
    expect(await question().count()).toBe(0);
    expect(await dialog().locator('[aria-current="step"]').textContent()).toBe('2Tag Sections');
    expect(await dialog().locator('.se-appears').allTextContents()).toEqual(['appears 2×']);
    expect(await dialog().getByText("Pick a tag for every section — then it's ready to save.").count()).toBe(1);
    await screenshot(page, 'song-editor-untagged-dark');

    await inDialog('Details & Import').click();
    expect(await field('Paste lyrics').inputValue()).toBe('');
    await field('Paste lyrics').fill('One\n\nTwo\n\nThree');
    await inDialog('Split & tag').click();
    await expect.poll(() => question().textContent()).toBe(
      'Replace sectionsReplace the current sections with the split result? This cannot be undone.CancelReplace',
    );
    await answer('Cancel').click();
    expect(await field('Paste lyrics').inputValue()).toBe('One\n\nTwo\n\nThree');
    await inDialog('Split & tag').click();
    await answer('Replace').click();
    await expect.poll(() => dialog().locator('[data-se-section]').count()).toBe(3);
  });

  it('does not ask with the setting off', async () => {
    await openNew({ settings: { confirmBeforeDelete: false } });
    await inDialog('Tag Sections').click();
    await dialog().getByLabel('Lyrics of Verse 1').fill('Typed words');
    await inDialog('Details & Import').click();
    await field('Paste lyrics').fill('One\n\nTwo');
    await inDialog('Split & tag').click();
    await expect.poll(() => dialog().locator('[data-se-section]').count()).toBe(2);
    expect(await question().count()).toBe(0);
  });
});

async function tagAndArrange() {
  await field('Title').fill('Battle Hymn');
  await field('Paste lyrics').fill(LYRICS);
  await inDialog('Split & tag').click();
  const cards = dialog().locator('[data-se-section]');
  await expect.poll(() => cards.count()).toBe(2);
  await cards.nth(0).getByRole('button', { name: 'Verse 1', exact: true }).click();
  await inDialog('Arrange & Save').click();
  expect(await inDialog('Save song').isDisabled()).toBe(true);
  expect(await dialog().getByText('Some sections still need a tag — back to “Tag Sections”.').count()).toBe(1);
  await inDialog('Tag Sections').click();
  await cards.nth(1).getByRole('button', { name: 'Chorus', exact: true }).click();
  await inDialog('Next →').click();
}

describe('song editor: saving and deleting', () => {
  it('saves a new song with the exact input, then closes and reloads the song list', async () => {
    await openNew();
    await tagAndArrange();
    expect(await dialog().locator('.se-run .se-pill-label').allTextContents()).toEqual(['Verse 1', 'Chorus', 'Chorus']);
    await dialog().getByRole('list', { name: 'Run of show' }).getByRole('button', { name: 'Move up' }).nth(1).click();
    await dialog().getByLabel('Default theme').selectOption('theme-1');
    await op().clearCommands();
    await inDialog('Save song').click();
    await expect.poll(() => dialog().count()).toBe(0);
    expect(await op().commands()).toEqual([
      {
        cmd: 'songs:save',
        args: {
          input: {
            title: 'Battle Hymn', author: '', copyright: '', ccliNumber: '', defaultThemeId: 'theme-1', slideMode: 'auto', linesPerSlide: 4,
            sections: [
              { label: 'Verse 1', kind: 'verse', text: 'Mine eyes have seen the glory\nOf the coming of the Lord' },
              { label: 'Chorus', kind: 'chorus', text: CHORUS },
            ],
            arrangement: [1, 0, 1],
          },
        },
      },
      { cmd: 'songs:list', args: { q: null } },
    ]);
    expect(await op().toastTexts()).toEqual([]);
  });

  it('loads a stored song and saves it back with its id, carried fields and arrangement', async () => {
    await openStored();
    expect(await dialog().getAttribute('aria-label')).toBe('Edit song');
    expect(await dialog().getByLabel('Lines per slide').inputValue()).toBe('2');
    expect(await dialog().getByLabel('Default theme').inputValue()).toBe('theme-2');
    expect(await dialog().locator('.se-preview .se-overline').textContent()).toBe('SLIDE PREVIEW (3)');
    expect(await dialog().locator('.se-preview-label').allTextContents()).toEqual(['Verse 1 (1)', 'Verse 1 (2)', 'Chorus']);
    await inDialog('Arrange & Save').click();
    expect(await dialog().getByLabel('Repeat sections').isChecked()).toBe(true);
    await dialog().getByLabel('Lines per slide').fill('');
    expect(await dialog().locator('.se-preview-slide').count()).toBe(5);
    await op().clearCommands();
    await inDialog('Save song').click();
    await expect.poll(() => dialog().count()).toBe(0);
    expect(await saves()).toEqual([
      {
        id: 'song-1', title: 'Amazing Grace', author: 'John Newton', copyright: '', ccliNumber: '22025', keySignature: 'G', tempoBpm: 72,
        notes: 'Keys come in softly', defaultThemeId: 'theme-2', slideMode: 'rows', linesPerSlide: 4,
        sections: [
          {
            label: 'Verse 1', kind: 'verse',
            text: 'Amazing grace, how sweet the sound\nThat saved a wretch like me\n\nI once was lost, but now am found\nWas blind, but now I see',
          },
          { label: 'Chorus', kind: 'chorus', text: 'My chains are gone' },
        ],
        arrangement: [0, 1, 0],
      },
    ]);
  });

  it('a failed save shows the failure and keeps the editor; a double click saves once', async () => {
    await openNew();
    await tagAndArrange();
    const save = await holdReplies('songs:save');
    await inDialog('Save song').dblclick();
    await expect.poll(() => save.args().then((a) => a.length)).toBe(1);
    expect(await inDialog('Save song').isDisabled()).toBe(true);
    await save.reply(0, { ok: false, error: 'Error: database is locked' });
    await expect.poll(() => op().toastTexts()).toEqual(['database is locked']);
    expect(await inDialog('Save song').isDisabled()).toBe(false);
    expect(await field('Lyrics of Verse 1').count()).toBe(0); // still on the third step
    expect(await dialog().locator('.se-run .se-pill').count()).toBe(3);
  });

  it('deletes after the question, with "Song deleted"; a refusal keeps it', async () => {
    await openStored();
    await inDialog('Delete song').click();
    await expect.poll(() => question().textContent()).toBe(
      'Delete songDelete “Amazing Grace”? It will be removed from the library and any schedule. This cannot be undone.CancelDelete',
    );
    await answer('Cancel').click();
    expect((await op().commands()).some((c) => c.cmd === 'songs:delete')).toBe(false);
    await field('Title').fill('');
    await inDialog('Delete song').click();
    expect(await question().locator('.op-confirm-message').textContent()).toContain('Delete “this song”?');
    await answer('Delete').click();
    await expect.poll(() => dialog().count()).toBe(0);
    expect((await op().commands()).filter((c) => c.cmd === 'songs:delete')).toEqual([{ cmd: 'songs:delete', args: { id: 'song-1' } }]);
    expect(await op().toastTexts()).toEqual(['Song deleted']);
  });

  it('a failed delete shows the fallback and keeps the editor', async () => {
    await openStored({ settings: { confirmBeforeDelete: false }, errors: { 'songs:delete': 'Error: ' } });
    await inDialog('Delete song').click();
    await expect.poll(() => op().toastTexts()).toEqual(['Could not delete the song']);
    expect(await dialog().count()).toBe(1);
  });
});

describe('song editor: closing', () => {
  const ways: Array<[string, () => Promise<void>]> = [
    ['Escape', () => page.keyboard.press('Escape')],
    ['Cancel', () => inDialog('Cancel').click()],
    ['the close button', () => inDialog('Close').click()],
    ['the backdrop', () => page.mouse.click(8, 8)],
  ];

  it.each(ways)('%s closes a clean editor at once, and asks first when it holds changes', async (_name, close) => {
    await openNew();
    await close();
    await expect.poll(() => dialog().count()).toBe(0);
    expect(await question().count()).toBe(0);

    await op().button('New song').click();
    await field('Copyright').fill('Public domain');
    await close();
    await expect.poll(() => question().locator('.op-confirm-title').textContent()).toBe('Discard changes');
    await answer('Cancel').click();
    expect(await field('Copyright').inputValue()).toBe('Public domain');
    await close();
    await answer('Discard').click();
    await expect.poll(() => dialog().count()).toBe(0);
    expect(await saves()).toEqual([]);
    // Escape went to the editor, never to the output.
    expect((await op().commands()).some((c) => c.cmd === 'controller:outputMode')).toBe(false);
  });

  it('a stored song that has just loaded is clean; a change made and undone is clean again', async () => {
    await openStored();
    await field('Title').fill('Amazing Grace!');
    await field('Title').fill('Amazing Grace');
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog().count()).toBe(0);
    expect(await question().count()).toBe(0);
  });
});

describe('song editor: opening a stored song', () => {
  const status = () => dialog().locator('[data-cr-editor-status]');
  async function openHeld() {
    await op().open({ replies: { 'themes:list': JSON.stringify(THEMES) } });
    const get = await holdReplies('songs:get');
    await page.locator('[data-cr-song="song-1"]').click();
    await expect.poll(() => get.args()).toEqual([{ id: 'song-1' }]);
    return get;
  }

  it('says it is loading, with nothing editable and no Save, until the song arrives; each opening reads it afresh', async () => {
    const get = await openHeld();
    expect(await status().textContent()).toBe('Loading the song…');
    expect(await field('Title').isEditable()).toBe(false);
    await field('Title').click({ force: true });
    await page.keyboard.type('Typed early');
    expect(await field('Title').inputValue()).toBe('');
    await inDialog('Arrange & Save').click({ force: true });
    expect(await inDialog('Save song').isDisabled()).toBe(true);
    expect(await inDialog('Delete song').isDisabled()).toBe(true);
    await screenshot(page, 'song-editor-loading-dark');

    await get.reply(0, { ok: true, value: STORED });
    await expect.poll(() => inDialog('Save song').isDisabled()).toBe(false);
    expect(await status().count()).toBe(0);
    await inDialog('Details & Import').click();
    expect(await field('Title').inputValue()).toBe('Amazing Grace');
    expect(await field('Title').isEditable()).toBe(true);
    await screenshot(page, 'song-editor-loaded-dark');

    // Opened again: asked again, not shown from the earlier answer.
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog().count()).toBe(0);
    await page.locator('[data-cr-song="song-1"]').click();
    await expect.poll(() => get.args()).toEqual([{ id: 'song-1' }, { id: 'song-1' }]);
    expect(await status().textContent()).toBe('Loading the song…');
  });

  it.each([
    ['fails', { ok: false, error: 'Error: songs:get: Error: database is locked' }, 'Could not open the song: database is locked'],
    ['answers nothing', { ok: true, value: null }, 'Could not open the song: it is no longer in the library.'],
  ])('when the load %s: says so, offers no Save, closes without asking; "Try again" reads it again', async (_name, envelope, text) => {
    const get = await openHeld();
    await get.reply(0, envelope);
    await expect.poll(() => status().textContent()).toBe(`${text}Try again`);
    expect(await dialog().getByRole('button').allTextContents()).toEqual(['', 'Try again', 'Cancel']);
    expect(await field('Title').count()).toBe(0);
    await screenshot(page, `song-editor-failed-${envelope.ok ? 'empty' : 'error'}-dark`);

    await inDialog('Try again').click();
    await expect.poll(() => get.args().then((a) => a.length)).toBe(2);
    expect(await status().textContent()).toBe('Loading the song…');
    await get.reply(1, envelope);
    await expect.poll(() => status().textContent()).toBe(`${text}Try again`);
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog().count()).toBe(0);
    expect(await question().count()).toBe(0);
    expect(await saves()).toEqual([]);
  });

  it('a retry that answers opens the song for editing', async () => {
    await op().open({ replies: { 'themes:list': JSON.stringify(THEMES) }, settings: { uiTheme: 'light' } });
    const get = await holdReplies('songs:get');
    await page.locator('[data-cr-song="song-1"]').click();
    await expect.poll(() => get.args().then((a) => a.length)).toBe(1);
    await screenshot(page, 'song-editor-loading-light');
    await get.reply(0, { ok: false, error: 'Error: database is locked' });
    await expect.poll(() => status().getAttribute('data-cr-editor-status')).toBe('failed');
    await screenshot(page, 'song-editor-failed-light');
    await inDialog('Try again').click();
    await expect.poll(() => get.args().then((a) => a.length)).toBe(2);
    await get.reply(1, { ok: true, value: STORED });
    await expect.poll(() => field('Title').inputValue()).toBe('Amazing Grace');
    await screenshot(page, 'song-editor-loaded-light');
    await field('Title').fill('Amazing Grace (v2)');
    await inDialog('Arrange & Save').click();
    await op().clearCommands();
    await inDialog('Save song').click();
    await expect.poll(() => dialog().count()).toBe(0);
    expect((await saves()).map((s) => [(s as { id: string }).id, (s as { title: string }).title])).toEqual([['song-1', 'Amazing Grace (v2)']]);
  });
});
