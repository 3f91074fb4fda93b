import { rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { createServer, type ViteDevServer } from 'vite';
import { fakeDesktopBridge, useDesktopPages } from './harness';
import type { ShellFixture } from './fixtures/shell';

// The confirmation dialog, Escape handling and toast layering, served from the sources
// by Vite's dev server: no page of the program shows a confirmation by itself yet.
const t = useDesktopPages({ width: 1280, height: 800 });
let vite: ViteDevServer;
let base: string;
let page: Page;
const cacheDir = join(tmpdir(), `cr-vite-fixture-${process.pid}`);

beforeAll(async () => {
  vite = await createServer({
    configFile: resolve(__dirname, '../../vite.config.ts'),
    cacheDir,
    logLevel: 'silent',
    server: { host: '127.0.0.1', port: 0, hmr: false, ws: false, watch: null },
    optimizeDeps: { noDiscovery: true, include: ['react', 'react/jsx-dev-runtime', 'react-dom/client', 'lucide-react'] },
  });
  await vite.listen();
  base = vite.resolvedUrls!.local[0].replace(/\/$/, '');
});
afterAll(async () => {
  await vite?.close();
  rmSync(cacheDir, { recursive: true, force: true });
});
beforeEach(async () => {
  page = t.page;
  await fakeDesktopBridge(page, {});
  await page.goto(`${base}/tests/pages/fixtures/shell.html`);
  await page.waitForFunction(() => 'fixture' in window && (window as unknown as { fixture: ShellFixture }).fixture.outsideError !== null);
});

const fx = <T>(fn: (f: ShellFixture) => T) =>
  page.evaluate(`(${fn.toString()})(window.fixture)`) as Promise<Awaited<T>>;
const log = () => fx((f) => f.log);
const ask = (o: { title?: string; message: string; confirmLabel?: string }) => page.evaluate((opts) => (window as unknown as { fixture: ShellFixture }).fixture.ask(opts), o);
const dialog = () => page.getByRole('alertdialog');
const answers = () => log().then((l) => l.filter((x) => x.startsWith('answer')));

describe('confirmation dialog', () => {
  it('opens with the focus on its confirm button; Enter confirms and goes no further', async () => {
    await ask({ title: 'Delete song?', message: 'This cannot be undone.' });
    await dialog().waitFor();
    expect(await dialog().getAttribute('aria-modal')).toBe('true');
    expect(await page.locator('.op-confirm-title').textContent()).toBe('Delete song?');
    expect(await page.locator('.op-confirm-message').textContent()).toBe('This cannot be undone.');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Delete');
    await page.keyboard.press('Enter');
    await expect.poll(log).toEqual(['answer true']);
    expect(await dialog().count()).toBe(0);
  });

  it.each([
    ['Cancel', (p: Page) => p.getByRole('button', { name: 'Cancel' }).click(), false],
    ['the confirm button', (p: Page) => p.getByRole('button', { name: 'Remove' }).click(), true],
    ['a click on the darkened area', (p: Page) => p.mouse.click(5, 5), false],
    ['a click inside the box', (p: Page) => p.locator('.op-confirm-message').click(), null],
  ] as const)('answers %s', async (_name, act, answer) => {
    await ask({ message: 'Remove the item?', confirmLabel: 'Remove' });
    await dialog().waitFor();
    await act(page);
    if (answer === null) {
      expect(await dialog().count()).toBe(1);
      expect(await log()).toEqual([]);
    } else {
      await expect.poll(log).toEqual([`answer ${answer}`]);
      expect(await dialog().count()).toBe(0);
    }
  });

  it('acts on the focused button with Enter (Cancel cancels) and gives the focus back', async () => {
    await page.evaluate(() => {
      const b = document.createElement('button');
      b.id = 'before';
      b.textContent = 'Remove row';
      document.body.append(b);
      b.focus();
    });
    await ask({ message: 'Remove the item?', confirmLabel: 'Remove' });
    await dialog().waitFor();
    await page.keyboard.press('Shift+Tab');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Cancel');
    await page.keyboard.press('Enter');
    await expect.poll(answers).toEqual(['answer false']);
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('before');
    await ask({ message: 'Remove the item?', confirmLabel: 'Remove' });
    await dialog().waitFor();
    await page.locator('.op-confirm-box').focus();
    await page.keyboard.press('Enter');
    expect(await dialog().count()).toBe(1);
    expect(await answers()).toEqual(['answer false']);
    await page.keyboard.press('Escape');
    await expect.poll(answers).toEqual(['answer false', 'answer false']);
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('before');
  });

  it('takes Escape for itself while components beneath close on Escape', async () => {
    await fx((f) => f.open('editor'));
    await ask({ message: 'Discard changes?' });
    await dialog().waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(log).toEqual(['answer false']);
    expect(await page.locator('[data-fixture-panel]').count()).toBe(1);
  });

  it('lies over the toasts', async () => {
    await fx((f) => f.toast.error('Could not add the song to the schedule'));
    await ask({ message: 'Sure?' });
    await dialog().waitFor();
    const box = (await page.locator('[data-cr-toast]').boundingBox())!;
    const top = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.className, [box.x + box.width / 2, box.y + box.height / 2]);
    expect(top).toBe('op-confirm-backdrop');
  });

  it('refuses to be asked for outside its provider', async () => {
    expect(await fx((f) => f.outsideError)).toBe('useConfirm must be used within <ConfirmProvider>');
  });
});

describe('error boundary', () => {
  it('shows a notice in place of a panel that throws, logs it, and leaves the rest working', async () => {
    await page.locator('[data-fixture-breakable]').waitFor();
    await fx((f) => f.breakPanel());
    const notice = page.locator('[data-cr-failed="Test panel"]');
    await notice.waitFor();
    expect(await notice.textContent()).toBe('Test panel stopped working because of an error. The rest of the window still works.');
    const logged = await page.evaluate(() =>
      (window as unknown as { crTest: { calls: Array<{ cmd: string; args: { message: string } }> } }).crTest.calls
        .filter((c) => c.cmd === 'debug:log')
        .map((c) => c.args.message),
    );
    expect(logged.some((m) => m.startsWith('panel failed Test panel: Error: drawing failed'))).toBe(true);
    await page.keyboard.press('b');
    await expect.poll(log).toContain('shell b');
  });
});

describe('Escape', () => {
  it('closes every component that listens and reaches no other handler', async () => {
    await fx((f) => f.open('a'));
    await fx((f) => f.open('b'));
    await page.locator('[data-fixture-panel="b"]').waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(log).toEqual(['close a', 'close b']);
    await page.keyboard.press('Escape');
    await expect.poll(log).toEqual(['close a', 'close b', 'shell Escape']);
  });
});
