// The operator page's first script leaves out what its first frame does not show;
// those chunks are fetched after the first frame without any action of the user,
// and a panel opened then needs no further request.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { WEB_DIST } from './browser';
import { useDesktopPages } from './harness';
import { operatorPage } from './operatorPage';

const t = useDesktopPages({ width: 1440, height: 900 });

// Each chunk is named after the component it starts with.
const LATER = [
  'SongEditor', 'SermonEditor', 'SettingsDialog', 'CountdownDialog', 'AnnouncementMenu',
  'ScripturePanel', 'SermonsPanel', 'MediaPanel', 'ThemesPanel',
];

const chunk = (url: string) => /\/assets\/([A-Za-z]+)-[\w-]+\.js$/.exec(url)?.[1];

describe('operator page chunks', () => {
  it('loads the panels that the first frame does not show after it, by themselves', async () => {
    const html = readFileSync(join(WEB_DIST, 'index.html'), 'utf8');
    for (const name of LATER) expect(html, name).not.toContain(`/assets/${name}-`);

    const requested = new Set<string>();
    t.page.on('request', (r) => {
      const name = chunk(r.url());
      if (name) requested.add(name);
    });
    const op = operatorPage(t.page, t.site, t.channel);
    await op.open();
    await expect.poll(() => LATER.filter((n) => !requested.has(n))).toEqual([]);

    const before = requested.size;
    await t.page.getByRole('button', { name: 'Scripture' }).click();
    await expect.poll(() => t.page.locator('.op-rail-content[data-cr-tab="scripture"] input').first().isVisible()).toBe(true);
    expect(requested.size).toBe(before);
  });
});
