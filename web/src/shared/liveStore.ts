// The last live state received and whether the live channel is open. A state
// message replaces the state whole; nothing clears it.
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
      set({ ...snapshot, state });
    },
    setConnected(connected) {
      if (connected !== snapshot.connected) set({ ...snapshot, connected });
    },
  };
}

// One field of the store; the component redraws when that field changes.
export function useLiveStore<K extends keyof LiveSnapshot>(store: LiveStore, field: K): LiveSnapshot[K] {
  return useSyncExternalStore(store.subscribe, () => store.get()[field]);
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
