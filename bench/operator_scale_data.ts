// A large church's library for the operator-scale benchmark, made from a fixed seed
// and stored through the harness's own commands: 3,000 songs of 4–6 sections, 300
// sermons (one of them long enough for the next-slide rounds) and a 60-row line-up
// mixing songs, scripture and sermons. Titles and authors are drawn from small word
// lists so that searches match anything from a handful of songs to most of them.
import type { CrCmd } from '../web/tests/pages/crCmd';
import type { ScheduleItemView } from '../web/src/shared/types';

export const LONG_SERMON = 'The Long Road Home';
export const LONG_SERMON_SLIDES = 64;

// mulberry32: small, fast and the same on every machine.
export function seeded(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const ADJECTIVES = ['Amazing', 'Holy', 'Glorious', 'Faithful', 'Gentle', 'Mighty', 'Living', 'Endless', 'Quiet', 'Shining', 'Wondrous', 'Ancient', 'Risen', 'Tender', 'Boundless', 'Everlasting', 'Humble', 'Radiant', 'Steadfast', 'Sovereign'];
const NOUNS = ['Grace', 'Light', 'River', 'Mercy', 'Morning', 'Shepherd', 'Mountain', 'Kingdom', 'Spirit', 'Rock', 'Cross', 'Hope', 'Peace', 'Zion', 'Lamb', 'Fire', 'Fountain', 'Harvest', 'Refuge', 'Promise', 'Victory', 'Redeemer', 'Throne', 'Dawn', 'Star', 'Heart', 'Name', 'Wonder', 'Bread', 'Song'];
const PATTERNS: Array<(w: () => string, a: () => string) => string> = [
  (w, a) => `${a()} ${w()}`,
  (w) => `${w()} of ${w()}`,
  (w, a) => `O ${a()} ${w()}`,
  (w) => `The ${w()} Is Calling`,
  (w, a) => `${a()} ${w()}, ${a()} ${w()}`,
  (w) => `Come to the ${w()}`,
  (w) => `My ${w()} and My ${w()}`,
];
const FIRST = ['John', 'Mary', 'Isaac', 'Fanny', 'Charles', 'Anne', 'William', 'Grace', 'Thomas', 'Ruth', 'Samuel', 'Clara', 'Martin', 'Esther', 'Daniel', 'Lydia', 'Peter', 'Hannah', 'Robert', 'Naomi'];
const LAST = ['Newton', 'Watts', 'Crosby', 'Wesley', 'Lyte', 'Havergal', 'Baxter', 'Bonar', 'Kelly', 'Toplady', 'Cowper', 'Doddridge', 'Heber', 'Neale', 'Montgomery', 'Rinkart', 'Gerhardt', 'Bliss', 'Sankey', 'Milton'];
const LYRIC = ['grace', 'love', 'light', 'night', 'heart', 'soul', 'sing', 'praise', 'king', 'sea', 'sky', 'hand', 'hold', 'rise', 'morning', 'river', 'wide', 'deep', 'still', 'voice', 'call', 'name', 'home', 'near', 'far', 'dawn', 'rest', 'fire', 'all', 'my', 'the', 'and', 'in', 'with', 'we', 'you'];
const KINDS: Array<[string, string]> = [['verse', 'Verse'], ['chorus', 'Chorus'], ['bridge', 'Bridge']];
// Passages of the bundled translation that scripture rows show.
const PASSAGES: Array<[string, number, number, number]> = [
  ['JHN', 3, 1, 18], ['PSA', 23, 1, 6], ['ROM', 8, 28, 39], ['ISA', 40, 25, 31], ['MAT', 5, 1, 16], ['LUK', 2, 1, 20],
  ['1CO', 13, 1, 13], ['PHP', 4, 4, 13], ['HEB', 11, 1, 16], ['EPH', 2, 1, 10], ['PSA', 121, 1, 8], ['REV', 21, 1, 7],
];

function pick<T>(r: () => number, list: readonly T[]): T {
  return list[Math.floor(r() * list.length)];
}

function line(r: () => number): string {
  const words = Array.from({ length: 5 + Math.floor(r() * 3) }, () => pick(r, LYRIC));
  return words.join(' ').replace(/^./, (c) => c.toUpperCase());
}

// The list's first row has few letters, so that most searches' first letter already
// changes the rows at the top of the list.
const FIRST_TITLE = 'Abba, Father';

export function songInputs(count: number, seed = 35) {
  const r = seeded(seed);
  const seen = new Map<string, number>();
  return Array.from({ length: count }, (_, i) => {
    let title = i === 0 ? FIRST_TITLE : pick(r, PATTERNS)(() => pick(r, NOUNS), () => pick(r, ADJECTIVES));
    const n = (seen.get(title) ?? 0) + 1;
    seen.set(title, n);
    if (n > 1) title = `${title} (${n})`;
    const sectionCount = 4 + Math.floor(r() * 3);
    const sections = Array.from({ length: sectionCount }, (_, i) => {
      const [kind, label] = i === 0 ? KINDS[0] : pick(r, KINDS);
      return { label: `${label} ${i + 1}`, kind, text: Array.from({ length: 4 }, () => line(r)).join('\n') };
    });
    return { title, author: i > 0 && r() < 0.9 ? `${pick(r, FIRST)} ${pick(r, LAST)}` : null, sections };
  });
}

export function sermonInputs(count: number, seed = 36) {
  const r = seeded(seed);
  return Array.from({ length: count }, (_, i) => {
    const long = i === 0;
    const slides = Array.from({ length: long ? LONG_SERMON_SLIDES : 3 + Math.floor(r() * 10) }, (_, s) => ({
      lines: [line(r), line(r)],
      notes: s % 3 === 0 ? line(r) : null,
    }));
    return { title: long ? LONG_SERMON : `${pick(r, NOUNS)} for the ${pick(r, ADJECTIVES)} (${i})`, slides };
  });
}

export interface FilledLibrary {
  songIds: string[];
  sermonIds: string[];
  schedule: ScheduleItemView[];
  seconds: { songs: number; sermons: number; schedule: number };
}

// All through one harness process, each kind's commands sent at once: the harness
// answers them in order, about a millisecond a song.
export async function fillLibrary(cr: CrCmd, o: { songs: number; sermons: number; rows: number }): Promise<FilledLibrary> {
  const time = async <T>(work: () => Promise<T>): Promise<[T, number]> => {
    const t0 = performance.now();
    const v = await work();
    return [v, (performance.now() - t0) / 1000];
  };
  // Songs and sermons before the line-up: a save with songs in the line-up rebuilds its decks.
  const [songIds, songsS] = await time(() => Promise.all(songInputs(o.songs).map((input) => cr.command<string>('songs:save', { input }))));
  const [sermonIds, sermonsS] = await time(() =>
    Promise.all(sermonInputs(o.sermons).map((input) => cr.command<string>('presentations:saveSermon', { input }))),
  );
  const [translation] = await cr.command<Array<{ id: string }>>('bibles:list', {});
  const [, scheduleS] = await time(async () => {
    for (let i = 0; i < o.rows; i++) {
      if (i === 24) await cr.command('schedule:addPresentation', { presentationId: sermonIds[0] });
      else if (i % 5 === 2) {
        const [bookId, chapter, verseStart, verseEnd] = PASSAGES[(i / 5) % PASSAGES.length | 0];
        const payload = { translationId: translation.id, bookId, chapter, verseStart, verseEnd, mode: 'auto' };
        await cr.command('schedule:addScripture', { payload });
      } else if (i % 10 === 4) await cr.command('schedule:addPresentation', { presentationId: sermonIds[1 + i] });
      else await cr.command('schedule:addSong', { songId: songIds[(i * 47) % songIds.length] });
    }
  });
  const schedule = await cr.command<ScheduleItemView[]>('schedule:get', {});
  return { songIds, sermonIds, schedule, seconds: { songs: songsS, sermons: sermonsS, schedule: scheduleS } };
}
