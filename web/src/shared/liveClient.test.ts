import { describe, expect, it } from 'vitest';
import { connectLive, type LiveClientDeps, type SocketLike, stateFromMessage } from './liveClient';
import { createLiveStore } from './liveStore';

class FakeSocket implements SocketLike {
  onopen: SocketLike['onopen'] = null;
  onmessage: SocketLike['onmessage'] = null;
  onerror: SocketLike['onerror'] = null;
  onclose: SocketLike['onclose'] = null;
  sent: string[] = [];
  closed = false;
  constructor(readonly url: string) {}
  send(data: string) {
    this.sent.push(data);
  }
  close() {
    if (this.closed) return;
    this.closed = true;
    queueMicrotask(() => this.onclose?.({}));
  }
  // what the server side does
  open() {
    this.onopen?.({});
  }
  message(data: string) {
    this.onmessage?.({ data });
  }
  drop() {
    this.closed = true;
    this.onclose?.({});
  }
}

function harness(opts: { failCreate?: number } = {}) {
  const sockets: FakeSocket[] = [];
  const timers = new Map<number, { fn: () => void; ms: number }>();
  let nextTimer = 1;
  let failures = opts.failCreate ?? 0;
  const deps: LiveClientDeps = {
    createSocket(url) {
      if (failures > 0) {
        failures--;
        throw new Error('refused');
      }
      const s = new FakeSocket(url);
      sockets.push(s);
      return s;
    },
    setTimeout(fn, ms) {
      timers.set(nextTimer, { fn, ms });
      return nextTimer++;
    },
    clearTimeout(h) {
      timers.delete(h as number);
    },
  };
  const fire = () => {
    const pending = [...timers.entries()];
    timers.clear();
    for (const [, t] of pending) t.fn();
  };
  const store = createLiveStore();
  const detach = connectLive(store, 'output_main', 'ws://127.0.0.1:4319/ws', deps);
  return { sockets, timers, fire, store, detach };
}

const stateText = (rev: number) => JSON.stringify({ t: 'state', state: { rev, outputMode: 'slide' } });
const tick = () => new Promise((r) => setTimeout(r, 0));

describe('live-channel client', () => {
  it('says hello on open and replaces the state on each state message only', () => {
    const { sockets, store } = harness();
    expect(sockets[0].url).toBe('ws://127.0.0.1:4319/ws');
    expect(store.get()).toEqual({ state: null, connected: false });
    sockets[0].open();
    expect(sockets[0].sent).toEqual(['{"t":"hello","role":"output_main"}']);
    expect(store.get().connected).toBe(true);
    sockets[0].message(stateText(1));
    const first = store.get().state;
    for (const junk of ['{"t":"pong","rev":9}', '{"t":"error","message":"Malformed message"}', 'not json {', '{"t":"state"}', 'null']) {
      sockets[0].message(junk);
    }
    expect(store.get().state).toBe(first);
    sockets[0].message(stateText(2));
    expect(store.get().state?.rev).toBe(2);
  });

  it('keeps the last state across a drop and retries once, 1000 ms later, without limit', () => {
    const { sockets, timers, fire, store } = harness();
    sockets[0].open();
    sockets[0].message(stateText(5));
    for (let round = 0; round < 3; round++) {
      sockets.at(-1)!.drop();
      expect(store.get().connected).toBe(false);
      expect(store.get().state?.rev).toBe(5);
      expect([...timers.values()].map((t) => t.ms)).toEqual([1000]);
      fire();
    }
    expect(sockets).toHaveLength(4);
    sockets[3].open();
    expect(sockets[3].sent).toEqual(['{"t":"hello","role":"output_main"}']);
  });

  it('turns an error into a close and never schedules two retries', async () => {
    const { sockets, timers } = harness();
    sockets[0].open();
    sockets[0].onerror?.({});
    await tick();
    sockets[0].onclose?.({});
    expect(timers.size).toBe(1);
  });

  it('retries a socket that cannot even be created', () => {
    const { sockets, timers, fire } = harness({ failCreate: 2 });
    expect(sockets).toHaveLength(0);
    expect([...timers.values()].map((t) => t.ms)).toEqual([1000]);
    fire();
    fire();
    expect(sockets).toHaveLength(1);
  });

  it('after detaching, closes the socket, cancels the retry and connects no more', async () => {
    const h = harness();
    h.sockets[0].drop();
    expect(h.timers.size).toBe(1);
    h.detach();
    expect(h.timers.size).toBe(0);
    const h2 = harness();
    h2.sockets[0].open();
    h2.detach();
    expect(h2.sockets[0].closed).toBe(true);
    await tick();
    expect(h2.timers.size).toBe(0);
    expect(h2.sockets).toHaveLength(1);
  });
});

describe('stateFromMessage', () => {
  it.each([
    ['{"t":"state","state":{"rev":3}}', { rev: 3 }],
    ['{"state":{"rev":3},"t":"state"}', { rev: 3 }],
    ['{"t":"State","state":{"rev":3}}', null],
    ['{"t":"state","state":null}', null],
    ['[1]', null],
    ['', null],
  ])('%s gives %j', (text, expected) => {
    expect(stateFromMessage(text)).toEqual(expected);
  });
});
