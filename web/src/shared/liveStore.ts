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
