import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Api } from '../shared/facade';
import type { Song } from '../shared/records';
import { createQueryStore } from '../shared/query/queryStore';
import { sendStartupQueries, settledOrAfter } from './startupQueries';

const never = <T,>() => new Promise<T>(() => {});
const song = { id: 's1' } as Song;
const noApi = () => ({}) as Api;

describe('startup queries', () => {
  afterEach(() => vi.useRealTimers());

  it('puts the answers that arrive in the store, and a failing or throwing query leaves its entry empty', async () => {
    const store = createQueryStore(noApi);
    const q = sendStartupQueries(
      {
        listSongs: async () => [song],
        listThemes: async () => {
          throw new Error('no store');
        },
        getSettings: () => {
          throw new Error('no bridge');
        },
      },
      store,
    );
    await settledOrAfter(q, 1000);
    expect(store.get('listSongs', [])).toMatchObject({ status: 'success', data: [song] });
    expect(store.get('listThemes', []).data).toBeUndefined();
    expect(store.get('getSettings', []).data).toBeUndefined();
  });

  it('leaves an entry that the page has filled itself before the answer came', async () => {
    const store = createQueryStore(noApi);
    let answer = (_: Song[]) => {};
    const q = sendStartupQueries({ listSongs: () => new Promise((r) => (answer = r)), listThemes: never, getSettings: never }, store);
    store.setData('listSongs', [], [song]);
    answer([]);
    await q.songs;
    expect(store.get('listSongs', []).data).toEqual([song]);
  });

  it('waits for every query, never longer than the cap', async () => {
    vi.useFakeTimers();
    const store = createQueryStore(noApi);
    let answer = (_: Song[]) => {};
    const q = sendStartupQueries(
      {
        listSongs: () => new Promise((r) => (answer = r)),
        listThemes: async () => [],
        getSettings: never,
      },
      store,
    );
    let done = false;
    void settledOrAfter(q, 300).then(() => (done = true));
    answer([]);
    await vi.advanceTimersByTimeAsync(299);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toBe(true);
    expect(['listSongs', 'listThemes', 'getSettings'].map((m) => store.get(m as 'listSongs', []).status)).toEqual(['success', 'success', 'loading']);
  });
});
