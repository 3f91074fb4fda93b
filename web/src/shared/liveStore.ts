// The last live state received and whether the live channel is open. A state
// message replaces the state whole; nothing clears it. Parts that a message leaves
// as they were keep their identity, so that what shows only them need not draw again.
import { useSyncExternalStore } from 'react';
import type { LiveState } from './types';

export interface LiveSnapshot {
  state: LiveState | null;
  connected: boolean;
}

export interface LiveStore {
  get(): LiveSnapshot;
  subscribe(listener: () => void): () => void;
  apply(state: LiveState): void;
  setConnected(connected: boolean): void;
}

export function createLiveStore(): LiveStore {
  let snapshot: LiveSnapshot = { state: null, connected: false };
  const listeners = new Set<() => void>();
  const set = (next: LiveSnapshot) => {
    snapshot = next;
    for (const l of [...listeners]) l();
  };
  return {
    get: () => snapshot,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    apply(state) {
      set({ ...snapshot, state: keepUnchanged(snapshot.state, state) });
    },
    setConnected(connected) {
      if (connected !== snapshot.connected) set({ ...snapshot, connected });
    },
  };
}

type Json = unknown;
const isRecord = (v: Json): v is Record<string, Json> => typeof v === 'object' && v !== null && !Array.isArray(v);

// `next`, with each part equal in value to the same part of `prev` taken from `prev`;
// `prev` itself when the two are equal throughout. For JSON values.
export function keepUnchanged<T>(prev: Json, next: T): T {
  if (Object.is(prev, next)) return prev as T;
  if (Array.isArray(prev) && Array.isArray(next)) {
    const out = next.map((v, i) => keepUnchanged(prev[i], v));
    return (out.length === prev.length && out.every((v, i) => v === prev[i]) ? prev : out) as T;
  }
  if (isRecord(prev) && isRecord(next)) {
    const out: Record<string, Json> = {};
    let same = Object.keys(prev).length === Object.keys(next).length;
    for (const [k, v] of Object.entries(next)) {
      out[k] = keepUnchanged(prev[k], v);
      same &&= k in prev && out[k] === prev[k];
    }
    return (same ? prev : out) as T;
  }
  return next;
}

// A value read from the store; the component redraws only when it changes. It must
// be a part of the snapshot or a plain value, not a new object on every read.
export function useLiveSelect<T>(store: LiveStore, select: (s: LiveSnapshot) => T): T {
  return useSyncExternalStore(store.subscribe, () => select(store.get()));
}

// One field of the store; the component redraws when that field changes.
export function useLiveStore<K extends keyof LiveSnapshot>(store: LiveStore, field: K): LiveSnapshot[K] {
  return useLiveSelect(store, (s) => s[field]);
}

// The first state, current or coming, that passes the test; null once timeoutMs has
// passed without one.
export function waitForState(store: LiveStore, test: (s: LiveState) => boolean, timeoutMs: number): Promise<LiveState | null> {
  return new Promise((resolve) => {
    let settled = false;
    let unsubscribe = () => {};
    let timer: ReturnType<typeof setTimeout> | undefined;
    const finish = (s: LiveState | null) => {
      if (settled) return;
      settled = true;
      unsubscribe();
      clearTimeout(timer);
      resolve(s);
    };
    const check = () => {
      const s = store.get().state;
      if (s && test(s)) finish(s);
    };
    unsubscribe = store.subscribe(check);
    timer = setTimeout(() => finish(null), timeoutMs);
    check();
  });
}
