import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Song } from '../shared/records';
import { sendStartupQueries, settledOrAfter } from './startupQueries';

const never = <T,>() => new Promise<T>(() => {});
const song = { id: 's1' } as Song;

describe('startup queries', () => {
  afterEach(() => vi.useRealTimers());

  it('keeps the answers that arrive, and a failing or throwing query leaves its answer out', async () => {
    const q = sendStartupQueries({
      listSongs: async () => [song],
      listThemes: async () => {
        throw new Error('no store');
      },
      getSettings: () => {
        throw new Error('no bridge');
      },
    });
    await settledOrAfter(q, 1000);
    expect(q.answers).toEqual({ songs: [song] });
  });

  it('waits for every query, never longer than the cap', async () => {
    vi.useFakeTimers();
    let answer = (_: Song[]) => {};
    const q = sendStartupQueries({
      listSongs: () => new Promise((r) => (answer = r)),
      listThemes: async () => [],
      getSettings: never,
    });
    let done = false;
    void settledOrAfter(q, 300).then(() => (done = true));
    answer([]);
    await vi.advanceTimersByTimeAsync(299);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toBe(true);
    expect(Object.keys(q.answers).sort()).toEqual(['songs', 'themes']);
  });
});
