// The page's reads: one entry per facade method and its arguments. The newest request
// of an entry decides what it holds (an older answer arriving later is dropped), a
// failure is a state beside the last data, and a write invalidates the methods whose
// answers it changed, which refetches what is shown and forgets what is not.
import type { Api } from '../facade';
import type { MethodName } from '../commands';

// Facade methods that read: every command method (the event listeners are not).
export type QueryMethod = MethodName;
export type QueryArgs<M extends QueryMethod> = Parameters<Api[M]>;
export type QueryAnswer<M extends QueryMethod> = Awaited<ReturnType<Api[M]>>;

export type QueryStatus = 'loading' | 'success' | 'error';

// A snapshot; a new object whenever anything in it changes.
export interface QueryState<T> {
  status: QueryStatus;
  // The latest answer, kept through a failed or pending refetch.
  data: T | undefined;
  // The latest request's failure; cleared by the next answer.
  error: unknown;
  // A request is pending (the first one or a refetch).
  fetching: boolean;
}

interface Entry {
  method: QueryMethod;
  args: readonly unknown[];
  state: QueryState<unknown>;
  // The number of the newest request; only its settlement is taken.
  latest: number;
  stale: boolean;
  listeners: Set<() => void>;
  forget?: ReturnType<typeof setTimeout>;
}

export interface QueryStore {
  // The entry's state (loading with no data for an entry never asked).
  get<M extends QueryMethod>(method: M, args: QueryArgs<M>): QueryState<QueryAnswer<M>>;
  // Sends a request now; it becomes the entry's newest. Answers its own outcome.
  fetch<M extends QueryMethod>(method: M, args: QueryArgs<M>): Promise<QueryAnswer<M>>;
  // Watches the entry; the first watcher of an entry without fresh data fetches it.
  // `refetch`: this watcher asks again even when the entry holds fresh data (unless a
  // request is pending), for a read that changes by other means than the page's writes.
  subscribe<M extends QueryMethod>(method: M, args: QueryArgs<M>, listener: () => void, refetch?: boolean): () => void;
  // Puts an answer in place as if the newest request had answered it.
  setData<M extends QueryMethod>(method: M, args: QueryArgs<M>, data: QueryAnswer<M>): void;
  // Marks every entry of these methods stale and refetches those being watched.
  invalidate(...methods: QueryMethod[]): void;
}

// How long an entry nobody watches keeps its data for the next watcher.
export const FORGET_AFTER_MS = 5 * 60_000;

const LOADING: QueryState<never> = Object.freeze({ status: 'loading', data: undefined, error: null, fetching: false });

// Left-out arguments and nulls are the same call (the facade sends both as null).
export function queryKey(method: QueryMethod, args: readonly unknown[]): string {
  const values = args.map((v) => (v === undefined ? null : v));
  while (values.length > 0 && values[values.length - 1] === null) values.pop();
  return `${method} ${JSON.stringify(values)}`;
}

export function createQueryStore(api: () => Api): QueryStore {
  const entries = new Map<string, Entry>();

  const entryFor = (method: QueryMethod, args: readonly unknown[]): Entry => {
    const key = queryKey(method, args);
    let entry = entries.get(key);
    if (!entry) {
      entry = { method, args: [...args], state: LOADING, latest: 0, stale: true, listeners: new Set() };
      entries.set(key, entry);
    }
    return entry;
  };

  const update = (entry: Entry, next: Partial<QueryState<unknown>>) => {
    entry.state = { ...entry.state, ...next };
    for (const listener of [...entry.listeners]) listener();
  };

  const run = (entry: Entry): Promise<unknown> => {
    const request = ++entry.latest;
    entry.stale = false;
    update(entry, { fetching: true });
    const call = (api()[entry.method] as (...a: unknown[]) => Promise<unknown>)(...entry.args);
    return call.then(
      (data) => {
        if (request === entry.latest) update(entry, { status: 'success', data, error: null, fetching: false });
        return data;
      },
      (error: unknown) => {
        if (request === entry.latest) {
          entry.stale = true;
          update(entry, { status: entry.state.data === undefined ? 'error' : entry.state.status, error, fetching: false });
        }
        throw error;
      },
    );
  };

  const watch = (key: string, entry: Entry, refetch: boolean) => {
    clearTimeout(entry.forget);
    entry.forget = undefined;
    if ((entry.stale || refetch) && !entry.state.fetching) run(entry).catch(() => {});
    return () => {
      if (entry.listeners.size > 0) return;
      entry.forget = setTimeout(() => {
        if (entry.listeners.size === 0 && entries.get(key) === entry) entries.delete(key);
      }, FORGET_AFTER_MS);
    };
  };

  return {
    get: (method, args) => (entries.get(queryKey(method, args))?.state ?? LOADING) as never,
    fetch: (method, args) => run(entryFor(method, args)) as never,
    subscribe(method, args, listener, refetch = false) {
      const entry = entryFor(method, args);
      const key = queryKey(method, args);
      entry.listeners.add(listener);
      const release = watch(key, entry, refetch);
      return () => {
        entry.listeners.delete(listener);
        release();
      };
    },
    setData(method, args, data) {
      const entry = entryFor(method, args);
      entry.latest++;
      entry.stale = false;
      update(entry, { status: 'success', data, error: null, fetching: false });
    },
    invalidate(...methods) {
      const which = new Set<QueryMethod>(methods);
      for (const [key, entry] of entries) {
        if (!which.has(entry.method)) continue;
        if (entry.listeners.size > 0) run(entry).catch(() => {});
        else entries.delete(key);
      }
    },
  };
}
