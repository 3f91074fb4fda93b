// The live-channel client: hello on open, state messages into the store, a new
// attempt 1000 ms after every close until detached.
import type { LiveStore } from './liveStore';
import type { LiveState } from './types';

export const DESKTOP_LIVE_URL = 'ws://127.0.0.1:4319/ws';
export const RETRY_MS = 1000;

export interface SocketLike {
  onopen: ((ev: unknown) => void) | null;
  onmessage: ((ev: { data: unknown }) => void) | null;
  onerror: ((ev: unknown) => void) | null;
  onclose: ((ev: unknown) => void) | null;
  send(data: string): void;
  close(): void;
}

export interface LiveClientDeps {
  createSocket(url: string): SocketLike;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const browserDeps = (): LiveClientDeps => ({
  createSocket: (url) => new WebSocket(url) as unknown as SocketLike,
  setTimeout: (fn, ms) => globalThis.setTimeout(fn, ms),
  clearTimeout: (h) => globalThis.clearTimeout(h as ReturnType<typeof setTimeout>),
});

// The state carried by one message text, or null when it is anything else.
export function stateFromMessage(data: unknown): LiveState | null {
  if (typeof data !== 'string') return null;
  try {
    const msg = JSON.parse(data) as { t?: unknown; state?: unknown };
    if (msg && typeof msg === 'object' && msg.t === 'state' && msg.state && typeof msg.state === 'object') {
      return msg.state as LiveState;
    }
  } catch {
    // unreadable text leaves the state as it is
  }
  return null;
}

export function connectLive(store: LiveStore, role: string, url: string, deps: LiveClientDeps = browserDeps()): () => void {
  let detached = false;
  let socket: SocketLike | null = null;
  let retry: unknown = null;

  const schedule = () => {
    if (detached) return;
    if (retry !== null) deps.clearTimeout(retry);
    retry = deps.setTimeout(() => {
      retry = null;
      open();
    }, RETRY_MS);
  };

  const open = () => {
    if (detached) return;
    let ws: SocketLike;
    try {
      ws = deps.createSocket(url);
    } catch {
      schedule();
      return;
    }
    socket = ws;
    const current = () => socket === ws && !detached;
    ws.onopen = () => {
      if (!current()) return;
      store.setConnected(true);
      ws.send(JSON.stringify({ t: 'hello', role }));
    };
    ws.onmessage = (ev) => {
      if (!current()) return;
      const state = stateFromMessage(ev.data);
      if (state) store.apply(state);
    };
    ws.onerror = () => {
      if (current()) ws.close();
    };
    ws.onclose = () => {
      if (!current()) return;
      socket = null;
      store.setConnected(false);
      schedule();
    };
  };

  open();
  return () => {
    detached = true;
    if (retry !== null) deps.clearTimeout(retry);
    retry = null;
    const ws = socket;
    socket = null;
    if (ws) {
      try {
        ws.close();
      } catch {
        // already closing
      }
    }
  };
}
