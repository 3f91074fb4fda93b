import { afterEach, describe, expect, it, vi } from 'vitest';
import { sendStartupQueries, settledOrAfter } from './startupQueries';

const never = () => new Promise<unknown>(() => {});

describe('startup queries', () => {
  afterEach(() => vi.useRealTimers());

  it('keeps the answers that arrive, and a failing or throwing query leaves its answer out', async () => {
    const q = sendStartupQueries({
      listSongs: async () => [{ id: 's1' }],
      listThemes: async () => {
        throw new Error('no store');
      },
      getSettings: () => {
        throw new Error('no bridge');
      },
    });
    await settledOrAfter(q, 1000);
    expect(q.answers).toEqual({ songs: [{ id: 's1' }] });
  });

  it('waits for every query, never longer than the cap', async () => {
    vi.useFakeTimers();
    let answer = (_: unknown) => {};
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
