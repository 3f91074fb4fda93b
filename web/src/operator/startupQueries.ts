// The operator page's first three queries, sent as its script starts instead of after
// its first frame, and the wait before the first render: until they have answered or
// failed, never longer than `capMs`, so that the first frame already shows the songs
// and the operator's settings.
import type { Api } from '../shared/globals';
import type { Answer } from '../shared/commands';

type Queried = Pick<Api, 'listSongs' | 'listThemes' | 'getSettings'>;
type Answers = { songs: Answer<'listSongs'>; themes: Answer<'listThemes'>; settings: Answer<'getSettings'> };

export type StartupQueries = { [K in keyof Answers]: Promise<Answers[K]> } & {
  // The answers that have arrived, by query.
  answers: Partial<Answers>;
};

export function sendStartupQueries(api: Queried): StartupQueries {
  const answers: StartupQueries['answers'] = {};
  const kept = <K extends keyof Answers>(key: K, ask: () => Promise<Answers[K]>) => {
    let p: Promise<Answers[K]>;
    try {
      p = Promise.resolve(ask());
    } catch (e) {
      p = Promise.reject(e);
    }
    p.then((v) => void (answers[key] = v), () => {});
    return p;
  };
  return {
    songs: kept('songs', () => api.listSongs()),
    themes: kept('themes', () => api.listThemes()),
    settings: kept('settings', () => api.getSettings()),
    answers,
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
