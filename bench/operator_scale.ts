// The operator page at a large church's scale: 3,000 songs, 300 sermons and a 60-row
// line-up stored through the real back end (the cr-cmd harness on a fresh data folder),
// the built page in headless chromium at 1440×900 on it, and the latency of what an
// operator does: opening the page, typing in the songs search, double-clicking a
// line-up row to put it live, pressing Space / → for the next slide. Prints p50/p95
// against the goals, the JS heap and DOM size after loading, the long tasks during
// each input, and one JSON line (BENCH_JSON …) for comparing runs.
//
//   cd web && node_modules/.bin/vite-node ../bench/operator_scale.ts [--quick] [--rounds=N] [--routed]
//   taskset -c 0,1 node_modules/.bin/vite-node ../bench/operator_scale.ts   (two cores)
//
// --quick: a few rounds of each, for trying a change; --rounds=N: N loads (default 5;
// the inputs scale with it: 6 keystrokes, 4 double-clicks, 8 next-slides a load).
// Needs a build: build/web-dist and build/cr-cmd (CR_WEB_DIST and CR_CMD name others).
//
// How each figure is taken is in operator_scale_probe.ts: from the input event's
// timeStamp to the frame painted after the expected DOM appears (and to the live state
// reaching the page, where the input makes one): for a key its keydown,
// for a double-click its dblclick (the second click's release; the first click's
// preview has been sent by then, as it is by a person). Inputs are Playwright's
// keyboard and mouse; each waits for the page to go quiet after the one before. The
// page's commands pass through node to the harness, a little slower than the program's
// own bridge (the "bridge round trip" line gives that floor); its live channel goes
// straight to the harness's server (--routed: through Playwright's socket routing, as
// in the page tests).
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import type { CrCmd } from '../web/tests/pages/crCmd';
import { routeToHarness } from '../web/tests/pages/browser';
import { forwardBridge, forwardEvents, LiveWatcher, runOnHarness, type HarnessRun } from '../web/tests/pages/harnessBridge';
import { fillLibrary, LONG_SERMON } from './operator_scale_data';
import { installProbe, SHOWN_BEFORE, type Expect, type Probe, type Timing } from './operator_scale_probe';

// playwright-core is installed under web/, out of reach of a type import from here.
type Page = Parameters<typeof forwardBridge>[0];

const WEB_DIST = resolve(process.env.CR_WEB_DIST ?? join(__dirname, '../build/web-dist'));
const flag = (name: string) => process.argv.find((a) => a.startsWith(`--${name}=`))?.split('=')[1];
const QUICK = process.argv.includes('--quick');
// The live channel through Playwright's socket routing (as the page tests have it)
// rather than the page's own socket straight to the harness.
const ROUTED = process.argv.includes('--routed');
const LOADS = Number(flag('rounds') ?? (QUICK ? 2 : 5));
const ROUNDS = { keys: 6 * LOADS, doubleClicks: 4 * LOADS, nextSlides: 8 * LOADS };
const LIBRARY = { songs: 3000, sermons: 300, rows: 60 };
// A list that renders only the rows in view must show at least this many of them.
const ROWS_IN_VIEW = 8;
// Typed letter by letter, each followed by clearing the box.
const WORDS = ['grace', 'light', 'river', 'mercy', 'zion', 'newton', 'dawn', 'victory', 'wonder', 'harvest', 'kelly', 'hope', 'throne', 'bliss'];
// Typed for the next-slide rounds with a short songs list.
const NARROW = 'watts';

interface Sample {
  ms: number;
  // From the input to its live state reaching the page (NaN: no live state).
  toStateMs: number;
  longTaskMs: number;
  commands: number;
  label?: string;
}

const GOALS: Record<string, { p: 'p50' | 'p95'; ms: number; text: string }> = {
  'navigation → songs list and schedule rows painted': { p: 'p50', ms: 1000, text: '≤ 1000 ms' },
  'search, each keystroke → matching list painted': { p: 'p95', ms: 100, text: 'p95 ≤ 100 ms' },
  '  of which the first letter': { p: 'p95', ms: 100, text: 'p95 ≤ 100 ms' },
  '  of which clearing the box': { p: 'p95', ms: 100, text: 'p95 ≤ 100 ms' },
  'double-click a schedule row → live panel shows it': { p: 'p95', ms: 100, text: 'p95 ≤ 100 ms' },
  'Space / → → live panel slide counter': { p: 'p95', ms: 50, text: 'p95 ≤ 50 ms' },
  'Space / →, songs list searched down': { p: 'p95', ms: 50, text: 'p95 ≤ 50 ms' },
};

// Short names for the JSON line.
const MEASURE_KEYS: Record<string, string> = {
  'navigation → songs list and schedule rows painted': 'navigation',
  'search, each keystroke → matching list painted': 'search',
  'double-click a schedule row → live panel shows it': 'doubleClick',
  'Space / → → live panel slide counter': 'nextSlide',
  'Space / →, songs list searched down': 'nextSlideNarrowList',
};

function percentile(values: number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1))];
}

const songList = (ids: string[]): Expect => ({ list: '[data-cr-song]', attr: 'data-cr-song', ids, min: ROWS_IN_VIEW });
const LIVE_STATUS = '[data-cr-panel="live"] .lv-live-status';

// Two answers that the probe can tell apart (the same length and first and last rows
// count as the same answer).
function distinct(a: string[], b: string[]): boolean {
  const key = (x: string[]) => `${x.length}:${x.slice(0, 64).join(',')}:${x.at(-1)}`;
  return key(a) !== key(b);
}

class Bench {
  samples = new Map<string, Sample[]>();
  commandsSent = 0;
  notes: string[] = [];

  constructor(
    private page: Page,
    private cr: CrCmd,
  ) {}

  record(measure: string, s: Sample) {
    if (!this.samples.has(measure)) this.samples.set(measure, []);
    this.samples.get(measure)!.push(s);
  }

  // Until a timer of 50 ms comes back within 80 ms: the main thread is free again.
  async settle() {
    await this.page.evaluate(async () => {
      for (let i = 0; i < 40; i++) {
        const t = performance.now();
        await new Promise((ok) => setTimeout(ok, 50));
        await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
        if (performance.now() - t < 90) return;
      }
    });
  }

  // Arms the probe, sends the input and reads its timing.
  private async timed(expect: Expect[], eventType: string, input: () => Promise<void>): Promise<Timing> {
    await this.page.evaluate(([e, type]) => (window as unknown as { __bench: Probe }).__bench.arm(e, type), [expect, eventType] as const);
    await input();
    return this.page.evaluate(() => (window as unknown as { __bench: Probe }).__bench.result());
  }

  // Waits, unmeasured, for what an input shows.
  async shown(expect: Expect[], eventType: string, input: () => Promise<void>) {
    const t = await this.timed(expect, eventType, input);
    if (t.error) throw new Error(t.error);
    await this.settle();
  }

  // One measured input, recorded with the long tasks and commands it took. Answers
  // false, recording nothing, when `untold` and the expected DOM was there before the
  // input (a list showing only the rows in view, with no aria-setsize, whose answer
  // keeps its first rows and its length within three rows).
  async measure(measure: string, expect: Expect[], eventType: string, input: () => Promise<void>, label?: string, untold = false): Promise<boolean> {
    const sent = this.commandsSent;
    const t = await this.timed(expect, eventType, input);
    if (untold && t.error?.startsWith(SHOWN_BEFORE)) {
      this.notes.push(`${label}: not measured, its answer looks like the one before`);
      await this.settle();
      return false;
    }
    if (t.error) {
      const where = await this.page.evaluate(() => `focus: ${document.activeElement?.tagName}.${document.activeElement?.className}, search box: "${document.querySelector<HTMLInputElement>('.op-search')?.value}"`);
      await this.page.screenshot({ path: join(tmpdir(), 'operator-scale-failed.png') });
      throw new Error(`${measure}${label ? ` (${label})` : ''}: ${t.error} (${where}; screenshot in ${tmpdir()}/operator-scale-failed.png)`);
    }
    await this.settle();
    const longTaskMs = await this.page.evaluate(([a, b]) => (window as unknown as { __bench: Probe }).__bench.longTaskMs(a, b), [t.t0, t.paint] as const);
    this.record(measure, { ms: t.paint - t.t0, toStateMs: t.state - t.t0, longTaskMs, commands: this.commandsSent - sent, label });
    return true;
  }

  // Each word letter by letter from the full list, then the box cleared. A letter that
  // leaves the answer as it was is typed but not measured: nothing on the page changes.
  async search(words: string[], count: number) {
    const box = this.page.getByPlaceholder('Search songs…');
    await box.click();
    const answer = async (q: string) => (await this.cr.command<Array<{ id: string }>>('songs:list', { q: q || null })).map((s) => s.id);
    let shown = await answer('');
    const sizes: string[] = [];
    for (let done = 0, w = 0; done < count; w++) {
      const word = words[w % words.length];
      const steps = [...word].map((_, i) => word.slice(0, i + 1)).concat(['']);
      const lengths: number[] = [];
      for (const text of steps) {
        const ids = await answer(text);
        lengths.push(ids.length);
        if (text === '') await this.page.keyboard.press('ControlOrMeta+a');
        const key = text === '' ? 'Backspace' : text.at(-1)!;
        if (!distinct(shown, ids)) {
          await this.page.keyboard.press(key);
          await this.settle();
          continue;
        }
        const label = text === '' ? 'clear' : text.length === 1 ? 'first letter' : text;
        const measured = await this.measure('search, each keystroke → matching list painted', [songList(ids)], 'keydown', () => this.page.keyboard.press(key), label, true);
        shown = ids;
        if (measured) done++;
      }
      if (w < words.length) sizes.push(`${word} ${lengths.join('→')}`);
    }
    this.notes.push(`songs matching each letter typed: ${sizes.join(', ')}`);
  }

  async doubleClicks(targets: number[], live: LiveWatcher) {
    const schedule = live.state!.schedule;
    // The first slide of each target, read from the live state after putting it live.
    const first = new Map<number, { slideId: string; count: number }>();
    for (const i of new Set(targets)) {
      await this.cr.command('controller:goLive', { itemIndex: i, slideIndex: null });
      const s = await live.waitFor((st) => st.activeItemIndex === i && st.activeSlides.length > 0);
      first.set(i, { slideId: s.activeSlides[0].id, count: s.activeSlides.length });
    }
    await this.cr.command('controller:goLive', { itemIndex: schedule.length - 1, slideIndex: null });
    await this.page.locator(LIVE_STATUS).filter({ hasText: / \/ / }).waitFor();
    await this.settle();
    for (const i of targets) {
      const { slideId, count } = first.get(i)!;
      const row = this.page.locator(`[data-cr-row="${schedule[i].id}"] .lv-row-name`);
      await this.measure(
        'double-click a schedule row → live panel shows it',
        [{ present: `[data-cr-panel="live"] [data-cr-mirror="slide:${slideId}"]` }, { text: LIVE_STATUS, is: `1 / ${count}` }],
        'dblclick',
        () => row.dblclick(),
        `${schedule[i].type} #${i + 1}`,
      );
    }
  }

  async nextSlides(measure: string, itemIndex: number, count: number) {
    await this.cr.command('controller:goLive', { itemIndex, slideIndex: 0 });
    const total = (await this.cr.command<Array<{ slideCount: number }>>('schedule:get', {}))[itemIndex].slideCount;
    await this.page.locator(LIVE_STATUS).filter({ hasText: `1 / ${total}` }).waitFor();
    await this.page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await this.settle();
    for (let k = 1; k <= count && k < total; k++) {
      const key = k % 2 ? 'Space' : 'ArrowRight';
      await this.measure(measure, [{ text: LIVE_STATUS, is: `${k + 1} / ${total}` }], 'keydown', () => this.page.keyboard.press(key), key);
    }
  }
}

// The page's live channel goes straight to the harness's server, as the program's goes
// to its own; the pages' own port is the program's default, which the harness may not have.
async function connectLiveChannel(page: Page, port: number) {
  await page.addInitScript((p) => {
    const Socket = window.WebSocket;
    window.WebSocket = class extends Socket {
      constructor(url: string | URL, protocols?: string | string[]) {
        super(String(url).replace('ws://127.0.0.1:4319/', `ws://127.0.0.1:${p}/`), protocols);
      }
    };
  }, port);
}

async function openPage(browser: HarnessRun['browser'], cr: CrCmd, siteUrl: string, loadExpect: Expect[], onCommand: () => void) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  const page = await context.newPage();
  await forwardBridge(page, cr, (m) => {
    if (m.cmd !== 'debug:log') onCommand();
  });
  if (ROUTED) await routeToHarness(page, cr.port);
  else await connectLiveChannel(page, cr.port);
  await page.addInitScript(installProbe, loadExpect);
  await page.goto(`${siteUrl}/index.html`);
  const t = await page.evaluate(() => (window as unknown as { __bench: Probe }).__bench.load!);
  if (t.error) throw new Error(`page load: ${t.error}`);
  const longTaskMs = await page.evaluate((to) => (window as unknown as { __bench: Probe }).__bench.longTaskMs(0, to), t.paint);
  return { page, context, ms: t.paint, longTaskMs };
}

// Rows of the table, then the other figures (label, JSON key, value, text), then one JSON line.
function report(bench: Bench, figures: Array<[string, string, number, string]>) {
  const rows: string[] = ['| measure | n | p50 | p95 | max | goal | long tasks p50 / p95 | commands each | live state in page p50 / p95 |', '|---|---|---|---|---|---|---|---|---|'];
  const measures: Record<string, unknown> = {};
  const ms = (v: number) => `${v.toFixed(0)} ms`;
  const add = (name: string, key: string, samples: Sample[]) => {
    if (samples.length === 0) return;
    const v = samples.map((s) => s.ms);
    const lt = samples.map((s) => s.longTaskMs);
    const stats = { n: v.length, p50: percentile(v, 50), p95: percentile(v, 95), max: Math.max(...v), longTaskP50: percentile(lt, 50), longTaskP95: percentile(lt, 95) };
    const goal = GOALS[name];
    const met = goal ? (stats[goal.p] <= goal.ms ? ' ✓' : ' ✗') : '';
    const commands = samples.reduce((a, s) => a + s.commands, 0) / samples.length;
    const toState = samples.map((s) => s.toStateMs).filter((x) => !Number.isNaN(x));
    const stateText = toState.length === samples.length ? `${ms(percentile(toState, 50))} / ${ms(percentile(toState, 95))}` : '';
    rows.push(`| ${name} | ${stats.n} | ${ms(stats.p50)} | ${ms(stats.p95)} | ${ms(stats.max)} | ${goal?.text ?? ''}${met} | ${ms(stats.longTaskP50)} / ${ms(stats.longTaskP95)} | ${commands.toFixed(1)} | ${stateText} |`);
    const round = (x: number) => Math.round(x * 10) / 10;
    measures[key] = { ...Object.fromEntries(Object.entries(stats).map(([k, x]) => [k, round(x)])), commands: round(commands) };
  };
  for (const [name, samples] of bench.samples) {
    add(name, MEASURE_KEYS[name], samples);
    if (name.startsWith('search')) {
      add('  of which the first letter', 'searchFirstLetter', samples.filter((s) => s.label === 'first letter'));
      add('  of which clearing the box', 'searchClear', samples.filter((s) => s.label === 'clear'));
    }
  }
  console.log(rows.join('\n'));
  for (const [label, , , text] of figures) console.log(`${label}: ${text}`);
  for (const n of bench.notes) console.log(`note: ${n}`);
  const rest = Object.fromEntries(figures.map(([, key, value]) => [key, Math.round(value * 10) / 10]));
  console.log(`BENCH_JSON ${JSON.stringify({ bench: 'operator_scale', quick: QUICK, loads: LOADS, measures, ...rest })}`);
}

const loadAtStart = loadavg()[0];
runOnHarness(WEB_DIST, async ({ cr, browser, site }) => {
  const live = new LiveWatcher();
  try {
    const lib = await fillLibrary(cr, LIBRARY);
    const fill = lib.seconds;
    console.log(`filled ${LIBRARY.songs} songs in ${fill.songs.toFixed(1)} s, ${LIBRARY.sermons} sermons in ${fill.sermons.toFixed(1)} s, ${lib.schedule.length} rows in ${fill.schedule.toFixed(1)} s`);
    await live.connect(cr.port);
    await live.waitFor((s) => s.schedule.length === lib.schedule.length);

    const all = (await cr.command<Array<{ id: string }>>('songs:list', { q: null })).map((s) => s.id);
    const loadExpect: Expect[] = [songList(all), { list: '[data-cr-row]', attr: 'data-cr-row', ids: lib.schedule.map((r) => r.id), min: ROWS_IN_VIEW }];
    let commandsSent = 0;
    let bench: Bench | undefined;
    const onCommand = () => {
      commandsSent++;
      if (bench) bench.commandsSent++;
    };
    const loads: Sample[] = [];
    let opened: Awaited<ReturnType<typeof openPage>> | undefined;
    for (let i = 0; i < LOADS; i++) {
      await opened?.context.close();
      commandsSent = 0;
      opened = await openPage(browser, cr, site.url, loadExpect, onCommand);
      loads.push({ ms: opened.ms, toStateMs: NaN, longTaskMs: opened.longTaskMs, commands: commandsSent });
    }
    const page = opened!.page;
    forwardEvents(cr, () => page);
    bench = new Bench(page, cr);
    for (const s of loads) bench.record('navigation → songs list and schedule rows painted', s);
    await page.locator('.op-connection').filter({ hasText: 'Live server' }).waitFor();
    await bench.settle();

    // The heap as it stands, and what stays of it after a collection.
    const cdp = await page.context().newCDPSession(page);
    const heapUsed = async () => ((await cdp.send('Runtime.getHeapUsage')) as { usedSize: number }).usedSize / 2 ** 20;
    const heapBeforeGcMB = await heapUsed();
    await cdp.send('HeapProfiler.collectGarbage');
    const heapMB = await heapUsed();
    const domElements = await page.evaluate(() => document.getElementsByTagName('*').length);

    const roundTrips: number[] = [];
    for (let i = 0; i < 20; i++) {
      roundTrips.push(
        await page.evaluate(async () => {
          const cr = (window as unknown as { webkit: { messageHandlers: { cr: { postMessage: (t: string) => Promise<string> } } } }).webkit.messageHandlers.cr;
          const t = performance.now();
          await cr.postMessage(JSON.stringify({ cmd: 'app:info', args: {} }));
          return performance.now() - t;
        }),
      );
    }

    await bench.search(WORDS, ROUNDS.keys);
    const rows = lib.schedule.length;
    const longSermon = lib.schedule.findIndex((r) => r.title === LONG_SERMON);
    const targets = Array.from({ length: ROUNDS.doubleClicks }, (_, i) => ((i + 1) * 7) % rows).map((i) => (i === longSermon ? i + 1 : i));
    await bench.doubleClicks(targets, live);
    await bench.nextSlides('Space / → → live panel slide counter', longSermon, ROUNDS.nextSlides);

    const narrow = (await cr.command<Array<{ id: string }>>('songs:list', { q: NARROW })).map((s) => s.id);
    await bench.shown([songList(narrow)], 'input', () => page.getByPlaceholder('Search songs…').fill(NARROW));
    await bench.nextSlides('Space / →, songs list searched down', longSermon, Math.min(ROUNDS.nextSlides, 20));

    report(bench, [
      ['JS heap after loading, after a GC (goal ≤ 150 MB)', 'heapMB', heapMB, `${heapMB.toFixed(1)} MB ${heapMB <= 150 ? '✓' : '✗'}`],
      ['JS heap after loading, before the GC', 'heapBeforeGcMB', heapBeforeGcMB, `${heapBeforeGcMB.toFixed(1)} MB`],
      ['DOM elements after loading', 'domElements', domElements, String(domElements)],
      [`songs listed for "${NARROW}" (the searched-down rounds)`, 'narrowRows', narrow.length, String(narrow.length)],
      ['bridge round trip (app:info from the page), p50', 'bridgeMs', percentile(roundTrips, 50), `${percentile(roundTrips, 50).toFixed(1)} ms`],
      ['filling the store', 'fillSeconds', fill.songs + fill.sermons + fill.schedule, `${(fill.songs + fill.sermons + fill.schedule).toFixed(1)} s`],
      ['load average at the start (1 min)', 'loadAverage', loadAtStart, loadAtStart.toFixed(1)],
    ]);
  } finally {
    live.close();
  }
});
