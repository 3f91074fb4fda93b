// The page a file's tests share: each test starts as on a new page, whatever the
// previous test left behind. The tests run in order, each checking what the one
// before it left.
import { describe, expect, it } from 'vitest';
import { useDesktopPages } from './harness';

const t = useDesktopPages();
const home = () => t.page.goto(`${t.site.url}/index.html`);
const leftovers = () =>
  t.page.evaluate(() => ({
    local: localStorage.length,
    session: sessionStorage.length,
    script: (window as unknown as { leftover?: number }).leftover ?? null,
    fakeClock: (Date as unknown as { isFake?: boolean }).isFake ?? false,
    size: [innerWidth, innerHeight],
  }));
const CLEAN = { local: 0, session: 0, script: null, fakeClock: false, size: [1280, 720] };

describe('a shared page', () => {
  it('leaves storage, an init script, a route, a listener, a size and a held key behind', async () => {
    await t.page.addInitScript(() => ((window as unknown as { leftover: number }).leftover = 1));
    await t.page.route('**/leftover', (r) => r.fulfill({ body: 'routed' }));
    t.page.on('console', () => {});
    await home();
    await t.page.evaluate(() => {
      localStorage.setItem('a', '1');
      sessionStorage.setItem('b', '2');
    });
    await t.page.setViewportSize({ width: 500, height: 400 });
    await t.page.keyboard.down('Shift');
    expect(await leftovers()).toEqual({ ...CLEAN, local: 1, session: 1, script: 1, size: [500, 400] });
  });

  it('starts the next test without them', async () => {
    await home();
    expect(await leftovers()).toEqual(CLEAN);
    expect(await t.page.evaluate((u) => fetch(u).then((r) => r.status), `${t.site.url}/leftover`)).toBe(404);
    expect((t.page as unknown as { listenerCount(n: string): number }).listenerCount('console')).toBe(0);
    await t.page.evaluate(() => addEventListener('keydown', (e) => ((window as unknown as { shift: boolean }).shift = (e as KeyboardEvent).shiftKey)));
    await t.page.keyboard.press('a');
    expect(await t.page.evaluate(() => (window as unknown as { shift?: boolean }).shift)).toBe(false);
  });

  it('installs a fake clock', async () => {
    await t.page.clock.install({ time: new Date('2026-03-01T09:00:00Z') });
    await home();
    expect((await leftovers()).fakeClock).toBe(true);
  });

  it('runs the next test on real time', async () => {
    await home();
    expect(await leftovers()).toEqual(CLEAN);
  });
});
