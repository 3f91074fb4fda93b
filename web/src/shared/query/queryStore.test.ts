import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Api } from '../facade';
import { createQueryStore, FORGET_AFTER_MS, queryKey } from './queryStore';

// A facade whose calls stay pending until the test settles them, in any order.
function pendingApi() {
  const calls: Array<{ method: string; args: unknown[]; ok: (v: unknown) => void; fail: (e: unknown) => void }> = [];
  const api = new Proxy(
    {},
    {
      get: (_t, method: string) =>
        (...args: unknown[]) =>
          new Promise((ok, fail) => calls.push({ method, args, ok, fail })),
    },
  ) as Api;
  return { api, calls };
}

// Stand-in answers: only their identity matters here.
const marks = (...names: string[]) => names as never;

// Lets settled calls run their handlers (the timers are fake).
const flush = async () => {
  for (let i = 0; i < 5; i++) await Promise.resolve();
};

describe('query store', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] }));
  afterEach(() => vi.useRealTimers());

  it('keys a call by method and arguments, left-out and null alike', () => {
    expect(queryKey('listSongs', [])).toBe(queryKey('listSongs', [null]));
    expect(queryKey('listSongs', [undefined])).toBe(queryKey('listSongs', []));
    expect(queryKey('listSongs', ['a'])).not.toBe(queryKey('listSongs', ['b']));
    expect(queryKey('listSermons', [null])).not.toBe(queryKey('listSongs', [null]));
  });

  it('takes the newest request of an entry, whatever order the answers come in', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    const first = store.fetch('listMedia', []);
    const second = store.fetch('listMedia', []);
    calls[1].ok(['new']);
    calls[0].ok(['old']);
    await Promise.all([first, second]);
    expect(store.get('listMedia', []).data).toEqual(['new']);
  });

  it('keeps the last data through a failed refetch, and shows the failure', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    const seen: string[] = [];
    store.subscribe('listThemes', [], () => seen.push(store.get('listThemes', []).status));
    calls[0].ok(['a']);
    await flush();
    store.fetch('listThemes', []).catch(() => {});
    calls[1].fail('Error: store closed');
    await flush();
    expect(store.get('listThemes', [])).toMatchObject({ status: 'success', data: ['a'], error: 'Error: store closed', fetching: false });
  });

  it('is in error with no data when the first request fails', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    store.subscribe('getSong', ['s1'], () => {});
    calls[0].fail('gone');
    await flush();
    expect(store.get('getSong', ['s1'])).toMatchObject({ status: 'error', data: undefined, error: 'gone' });
  });

  it('fetches on the first watch only, and again for a watcher after a failure', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    store.subscribe('listSongs', [], () => {});
    store.subscribe('listSongs', [null], () => {});
    expect(calls).toHaveLength(1);
    calls[0].fail('x');
    await flush();
    store.subscribe('listSongs', [], () => {});
    expect(calls).toHaveLength(2);
  });

  it('asks again for a watcher that wants a fresh answer, unless a request is pending', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    store.setData('listDisplays', [], marks('hdmi-1'));
    store.subscribe('listDisplays', [], () => {});
    expect(calls).toHaveLength(0);
    store.subscribe('listDisplays', [], () => {}, true);
    store.subscribe('listDisplays', [], () => {}, true);
    expect(calls).toHaveLength(1);
    expect(store.get('listDisplays', [])).toMatchObject({ data: ['hdmi-1'], fetching: true });
    calls[0].ok(['hdmi-1', 'hdmi-2']);
    await flush();
    expect(store.get('listDisplays', []).data).toEqual(['hdmi-1', 'hdmi-2']);
  });

  it('refetches watched entries of an invalidated method and forgets the rest', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    store.subscribe('listSongs', ['amazing'], () => {});
    store.setData('listSongs', [], marks('all'));
    store.setData('listThemes', [], marks('t'));
    store.invalidate('listSongs');
    expect(calls.map((c) => [c.method, c.args])).toEqual([
      ['listSongs', ['amazing']],
      ['listSongs', ['amazing']],
    ]);
    expect(store.get('listSongs', []).data).toBeUndefined();
    expect(store.get('listThemes', []).data).toEqual(['t']);
  });

  it('lets an answer put in place win over a request still pending', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    store.subscribe('listMedia', [], () => {});
    store.setData('listMedia', [], marks('imported'));
    calls[0].ok([]);
    await flush();
    expect(store.get('listMedia', []).data).toEqual(['imported']);
  });

  it('forgets an unwatched entry after a while, not while it is watched again', async () => {
    const { api, calls } = pendingApi();
    const store = createQueryStore(() => api);
    const stop = store.subscribe('listBibles', [], () => {});
    calls[0].ok(['web']);
    await flush();
    stop();
    vi.advanceTimersByTime(FORGET_AFTER_MS - 1);
    const again = store.subscribe('listBibles', [], () => {});
    expect(calls).toHaveLength(1);
    vi.advanceTimersByTime(FORGET_AFTER_MS);
    expect(store.get('listBibles', []).data).toEqual(['web']);
    again();
    vi.advanceTimersByTime(FORGET_AFTER_MS);
    expect(store.get('listBibles', []).data).toBeUndefined();
  });
});
