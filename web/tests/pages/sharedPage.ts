// One browser context and page for a test file, handed to each test as a new page
// would be. A navigation in the same page costs a fraction of a new context (no new
// renderer, no new page target), and the reload gives the page's script a fresh start:
// the live store, the query cache, open dialogs and timers go with the old document.
// What outlives a document is undone before the next test: the test's init scripts,
// routes and listeners, the origin's storage, the viewport, held keys and buttons and
// the mouse's place. What cannot be undone (a fake clock, emulated media, a binding, a
// WebSocket route of the test's own, anything set on the context, a failed test's
// leftovers) gets the next test a new context. shared-page.test.ts checks each.
import type { Browser, BrowserContext, Page } from 'playwright-core';

type Undo = { dispose(): Promise<void> };
type Listener = (...args: unknown[]) => void;
// The page's event emitter, which the typings leave out.
type Emitter = {
  eventNames(): Array<string | symbol>;
  rawListeners(name: string | symbol): Listener[];
  removeListener(name: string | symbol, listener: Listener): unknown;
};
const emitter = (page: Page) => page as unknown as Emitter;

export class SharedPage {
  private context?: BrowserContext;
  private current?: Page;
  private stale = true;
  private undo: Undo[] = [];
  private kept = new Map<string | symbol, Listener[]>();
  // Set while the harness itself prepares the page: its own routes and scripts stay.
  private preparing = false;
  private cdp?: import('playwright-core').CDPSession;

  // origin: the pages' origin, whose local storage is cleared between tests.
  constructor(
    private browser: () => Browser,
    private viewport: { width: number; height: number },
    private origin: () => string,
  ) {}

  // The page for the next test. prepare sets up what the harness keeps on the page;
  // fresh says whether the page is new (then routes, bindings and scripts are to be
  // added) or reset (they are still there).
  async next(prepare: (page: Page, fresh: boolean) => Promise<void>): Promise<Page> {
    const reuse = !this.stale && this.current && !this.current.isClosed() && this.context!.pages().length === 1;
    const page = reuse ? await this.reset(this.current!) : await this.renew();
    this.preparing = true;
    try {
      await prepare(page, !reuse);
    } finally {
      this.preparing = false;
    }
    const events = emitter(page);
    this.kept = new Map(events.eventNames().map((n) => [n, events.rawListeners(n)]));
    return page;
  }

  // After each test: a failed test may have left anything behind (a key or button held).
  finished(failed: boolean) {
    if (failed) this.stale = true;
  }

  async close() {
    await this.context?.close();
  }

  private async renew(): Promise<Page> {
    await this.context?.close();
    this.undo = [];
    this.cdp = undefined;
    this.context = await this.browser().newContext({ viewport: this.viewport });
    const page = (this.current = await this.context.newPage());
    this.watch(page);
    this.stale = false;
    return page;
  }

  private async reset(page: Page): Promise<Page> {
    for (const u of this.undo.splice(0)) await u.dispose();
    const events = emitter(page);
    for (const name of events.eventNames()) {
      const kept = this.kept.get(name) ?? [];
      for (const l of events.rawListeners(name)) if (!kept.includes(l)) events.removeListener(name, l);
    }
    // Session storage belongs to the tab, out of reach of the storage command: cleared
    // on the previous document (which may have failed or gone elsewhere). Then a blank
    // document stops the previous one before local storage is cleared.
    await page.evaluate(() => sessionStorage.clear()).catch(() => {});
    await page.goto('about:blank');
    this.cdp ??= await this.context!.newCDPSession(page);
    const storageTypes = 'local_storage,indexeddb,cookies,cache_storage,service_workers';
    await this.cdp.send('Storage.clearDataForOrigin', { origin: this.origin(), storageTypes });
    // Keys and buttons a test left held would reach the next page with its events.
    await page.mouse.up();
    for (const key of ['Shift', 'Control', 'Alt', 'Meta']) await page.keyboard.up(key);
    await page.mouse.move(0, 0);
    const size = page.viewportSize();
    if (size?.width !== this.viewport.width || size?.height !== this.viewport.height) await page.setViewportSize(this.viewport);
    return page;
  }

  // Records what a test adds to the page, to undo it or to give up the context after the test.
  private watch(page: Page) {
    const p = page as unknown as Record<string, (...args: unknown[]) => Promise<unknown>>;
    for (const name of ['addInitScript', 'route'] as const) {
      const original = p[name].bind(page);
      p[name] = async (...args) => {
        const added = (await original(...args)) as Undo;
        if (!this.preparing) this.undo.push(added);
        return added;
      };
    }
    const lasting = (target: Record<string, (...args: unknown[]) => Promise<unknown>>, names: string[]) => {
      for (const name of names) {
        const original = target[name].bind(target);
        target[name] = (...args) => {
          if (!this.preparing) this.stale = true;
          return original(...args);
        };
      }
    };
    lasting(p, [
      'routeWebSocket', 'exposeBinding', 'exposeFunction', 'emulateMedia', 'routeFromHAR', 'addLocatorHandler',
      'setExtraHTTPHeaders', 'setDefaultTimeout', 'setDefaultNavigationTimeout',
    ]);
    lasting(page.clock as unknown as Record<string, (...args: unknown[]) => Promise<unknown>>, ['install']);
    // Anything a test sets on the context outlives the page.
    lasting(page.context() as unknown as Record<string, (...args: unknown[]) => Promise<unknown>>, [
      'route', 'routeWebSocket', 'routeFromHAR', 'addInitScript', 'exposeBinding', 'exposeFunction', 'grantPermissions',
      'setGeolocation', 'setExtraHTTPHeaders', 'setOffline', 'addCookies', 'setDefaultTimeout', 'setDefaultNavigationTimeout',
    ]);
  }
}
