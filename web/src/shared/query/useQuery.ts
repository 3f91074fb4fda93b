import { createContext, createElement, useCallback, useContext, useRef, useSyncExternalStore, type ReactNode } from 'react';
import { createQueryStore, queryKey, type QueryAnswer, type QueryArgs, type QueryMethod, type QueryState, type QueryStore } from './queryStore';

// The page's store, reading through window.api at each request (tests replace it).
export const pageQueries: QueryStore = createQueryStore(() => window.api);

const QueryContext = createContext<QueryStore>(pageQueries);

export function QueryProvider({ store, children }: { store: QueryStore; children: ReactNode }) {
  return createElement(QueryContext.Provider, { value: store }, children);
}

export function useQueryStore(): QueryStore {
  return useContext(QueryContext);
}

export interface QueryOptions {
  // False: nothing is asked and the state stays loading (an editor for a new item, say).
  enabled?: boolean;
  // While a new key's first answer is pending, show the previous key's data (a search
  // box's list does not flash empty at each keystroke).
  keepPrevious?: boolean;
  // Asks again at each mount, showing the answer held meanwhile: for what changes
  // outside the page's own writes (the displays, the media that other windows add).
  refetchOnMount?: boolean;
}

export interface QueryResult<T> extends QueryState<T> {
  // The data shown belongs to an earlier key (keepPrevious).
  previous: boolean;
  refetch: () => Promise<T>;
}

const OFF: QueryState<never> = Object.freeze({ status: 'loading', data: undefined, error: null, fetching: false });
const noWatch = () => () => {};

// One facade read, kept current: the newest request for these arguments wins, and a
// write that invalidates the method refetches it.
export function useQuery<M extends QueryMethod>(method: M, args: QueryArgs<M>, options: QueryOptions = {}): QueryResult<QueryAnswer<M>> {
  const { enabled = true, keepPrevious = false, refetchOnMount = false } = options;
  const store = useQueryStore();
  const key = queryKey(method, args);
  // The arguments of this key: a new array each render must not resubscribe.
  const argsRef = useRef(args);
  if (queryKey(method, argsRef.current) !== key) argsRef.current = args;
  const current = argsRef.current;

  const subscribe = useCallback(
    (listener: () => void) => store.subscribe(method, current, listener, refetchOnMount),
    [store, method, current, refetchOnMount],
  );
  const snapshot = useCallback(() => store.get(method, current), [store, method, current]);
  const state = useSyncExternalStore(enabled ? subscribe : noWatch, enabled ? snapshot : () => OFF);

  const shown = useRef<{ key: string; data: QueryAnswer<M> } | null>(null);
  let data = state.data;
  let previous = false;
  if (data !== undefined) shown.current = { key, data };
  else if (keepPrevious && shown.current && shown.current.key !== key) {
    data = shown.current.data;
    previous = true;
  }
  const refetch = useCallback(() => store.fetch(method, current), [store, method, current]);
  return { ...state, data, previous, refetch };
}

// Marks methods' answers stale after a write: what is shown reloads.
export function useInvalidate(): (...methods: QueryMethod[]) => void {
  const store = useQueryStore();
  return store.invalidate;
}
