// The operator-scale benchmark's clock inside the page. An input's latency runs from
// the input event's own timeStamp (taken by a capturing listener on window: the time
// the browser received the input, so time the event waited behind a busy main thread
// counts) to the frame painted once the DOM shows the expected answer. A
// MutationObserver notes the first moment the expected DOM is there (right after the
// commit that made it); from there a requestAnimationFrame callback runs before that
// frame's style, layout and paint, and a setTimeout(0) posted from it runs after the
// frame has been painted on the main thread: that time is the figure. A page load's
// figure runs from navigation start (performance.now()'s origin) the same way.
//
// installProbe is serialised into the page (addInitScript): it uses nothing from
// outside its body.

// The DOM condition an input waits for; every one listed must hold.
export type Expect =
  // The elements matching `list`, in document order, carry `attr` = ids[0], ids[1], …:
  // every id, or (a list that renders only the rows in view) at least the first `min`,
  // whose length the rows' aria-setsize tells, or else the scroll height of the box
  // they scroll in (within three rows).
  | { list: string; attr: string; ids: string[]; min: number }
  | { text: string; is: string }
  | { present: string };

export interface Timing {
  t0: number;
  dom: number;
  paint: number;
  // When the live-channel message that the DOM followed reached the page (the last
  // one before the DOM matched), or NaN when none came after the input.
  state: number;
  error?: string;
}

export interface Probe {
  arm(expect: Expect[], eventType: string): void;
  result(): Promise<Timing>;
  // The part of [from, to] that long tasks took (ms).
  longTaskMs(from: number, to: number): number;
  load: Promise<Timing> | null;
}

// The error of an input whose expected DOM was there before it.
export const SHOWN_BEFORE = 'shown before the input';

export function installProbe(loadExpect: Expect[] | null) {
  const longTasks: Array<{ start: number; end: number }> = [];
  // Arrival of every live-channel message: what of an input's time passed before its
  // state reached the page (the harness, the bench's socket routing) and what after.
  const messages: number[] = [];
  const Socket = window.WebSocket;
  window.WebSocket = class extends Socket {
    constructor(url: string | URL, protocols?: string | string[]) {
      super(url, protocols);
      this.addEventListener('message', () => messages.push(performance.now()));
    }
  };
  const stateBefore = (t0: number, dom: number) => {
    const at = messages.filter((m) => m <= dom).pop();
    return at !== undefined && at >= t0 ? at : NaN;
  };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) longTasks.push({ start: e.startTime, end: e.startTime + e.duration });
  }).observe({ type: 'longtask', buffered: true });

  const lengthShown = (row: Element, length: number): boolean => {
    const size = row.getAttribute('aria-setsize');
    if (size !== null) return Number(size) === length;
    let box = row.parentElement;
    while (box && box.scrollHeight <= box.clientHeight + 1) box = box.parentElement;
    // A row's pitch: its height and the gap to the next one.
    const next = row.nextElementSibling;
    const h = next ? next.getBoundingClientRect().top - row.getBoundingClientRect().top : row.getBoundingClientRect().height;
    return box !== null && Math.abs(box.scrollHeight - length * h) <= 3 * h;
  };
  const holds = (c: Expect): boolean => {
    if ('list' in c) {
      const els = document.querySelectorAll(c.list);
      const n = els.length;
      if (n > c.ids.length) return false;
      if (n < c.ids.length && (n < Math.min(c.ids.length, c.min) || !lengthShown(els[0], c.ids.length))) return false;
      for (let i = 0; i < Math.min(n, 64); i++) if (els[i].getAttribute(c.attr) !== c.ids[i]) return false;
      return n === 0 || els[n - 1].getAttribute(c.attr) === c.ids[n - 1];
    }
    if ('text' in c) return document.querySelector(c.text)?.textContent === c.is;
    return document.querySelector(c.present) !== null;
  };
  const allHold = (cs: Expect[]) => cs.every(holds);
  const describe = (cs: Expect[]) =>
    cs
      .filter((c) => !holds(c))
      .map((c) => {
        if ('list' in c) {
          const els = Array.from(document.querySelectorAll(c.list));
          return `${c.list}: ${els.length} shown (${els.slice(0, 3).map((e) => e.getAttribute(c.attr)).join(', ')}…), ${c.ids.length} expected (${c.ids.slice(0, 3).join(', ')}…)`;
        }
        if ('text' in c) return `${c.text}: "${document.querySelector(c.text)?.textContent}", expected "${c.is}"`;
        return `${c.present}: absent`;
      })
      .join('; ');

  // Resolves once the conditions hold after `started()` is true, at the paint after.
  const waitFor = (cs: Expect[], started: () => number | null, timeoutMs: number): Promise<Timing> =>
    new Promise((resolve) => {
      let done = false;
      const finish = (dom: number) => {
        done = true;
        observer.disconnect();
        clearTimeout(timer);
        const t0 = started() ?? 0;
        requestAnimationFrame(() => setTimeout(() => resolve({ t0, dom, paint: performance.now(), state: stateBefore(t0, dom) })));
      };
      const check = () => {
        if (!done && started() !== null && allHold(cs)) finish(performance.now());
      };
      const observer = new MutationObserver(check);
      observer.observe(document, { childList: true, subtree: true, characterData: true, attributes: true });
      const timer = setTimeout(() => {
        done = true;
        observer.disconnect();
        resolve({ t0: started() ?? 0, dom: NaN, paint: NaN, state: NaN, error: `not shown within ${timeoutMs} ms: ${describe(cs)}` });
      }, timeoutMs);
    });

  let pending: Promise<Timing> | null = null;
  const probe: Probe = {
    arm(cs, eventType) {
      if (allHold(cs)) {
        // SHOWN_BEFORE's text: this body runs in the page, out of reach of the module.
        pending = Promise.resolve({ t0: NaN, dom: NaN, paint: NaN, state: NaN, error: `shown before the input: ${JSON.stringify(cs).slice(0, 200)}` });
        return;
      }
      let t0: number | null = null;
      const onEvent = (e: Event) => {
        if (t0 !== null) return;
        t0 = e.timeStamp;
        window.removeEventListener(eventType, onEvent, true);
      };
      window.addEventListener(eventType, onEvent, true);
      pending = waitFor(cs, () => t0, 15000);
    },
    result: () => pending ?? Promise.resolve({ t0: NaN, dom: NaN, paint: NaN, state: NaN, error: 'not armed' }),
    longTaskMs: (from, to) => longTasks.reduce((sum, t) => sum + Math.max(0, Math.min(t.end, to) - Math.max(t.start, from)), 0),
    load: loadExpect ? waitFor(loadExpect, () => 0, 60000) : null,
  };
  (window as unknown as { __bench: Probe }).__bench = probe;
}
