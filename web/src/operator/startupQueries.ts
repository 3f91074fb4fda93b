// The operator page's first three queries, sent as its script starts instead of after
// its first frame, and the wait before the first render: until they have answered or
// failed, never longer than `capMs`, so that the first frame already shows the songs
// and the operator's settings.
import type { Api } from '../shared/globals';
import type { QueryAnswer, QueryStore } from '../shared/query/queryStore';

type Queried = Pick<Api, 'listSongs' | 'listThemes' | 'getSettings'>;

export interface StartupQueries {
  songs: Promise<QueryAnswer<'listSongs'>>;
  themes: Promise<QueryAnswer<'listThemes'>>;
  settings: Promise<QueryAnswer<'getSettings'>>;
}

// Each answer goes into the page's query store as it arrives, so the panels that read
// it find it there; one that a request of the page's own has answered first is dropped.
export function sendStartupQueries(api: Queried, queries: Pick<QueryStore, 'get' | 'setData'>): StartupQueries {
  const seeded = <M extends keyof Queried>(method: M, ask: () => Promise<QueryAnswer<M>>) => {
    let p: Promise<QueryAnswer<M>>;
    try {
      p = Promise.resolve(ask());
    } catch (e) {
      p = Promise.reject(e);
    }
    // The three take no arguments.
    const args = [] as never;
    p.then((v) => {
      if (queries.get(method, args).data === undefined) queries.setData(method, args, v);
    }, () => {});
    return p;
  };
  return {
    songs: seeded('listSongs', () => api.listSongs()),
    themes: seeded('listThemes', () => api.listThemes()),
    settings: seeded('getSettings', () => api.getSettings()),
  };
}

export function settledOrAfter(q: StartupQueries, capMs: number): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, capMs);
    Promise.allSettled([q.songs, q.themes, q.settings]).then(() => {
      clearTimeout(timer);
      resolve();
    });
  });
}
