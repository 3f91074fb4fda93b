import { describe, expect, it } from 'vitest';
import { useRealBackend } from './realBackend';

// The operator shell on the real back end: the page's commands reach the harness's
// store and the live channel brings the result back.
const t = useRealBackend();

const song = (title: string, lines: string[]) => ({
  title, author: null, copyright: null, ccliNumber: null, themes: null, keySignature: null, tempoBpm: null, notes: null,
  defaultThemeId: null, linesPerSlide: 2, slideMode: 'rows', sections: [{ label: 'Verse 1', kind: 'verse', text: lines.join('\n') }],
});

describe('operator shell on the real back end', () => {
  it('lists the stored songs; a double-click adds one and the schedule arrives over the live channel', async () => {
    await t.cr.command('songs:save', { input: song('Morning Has Broken', ['Morning has broken', 'Like the first morning']) });
    await t.open();
    const row = t.page.locator('.op-rail-body').getByText('Morning Has Broken');
    await row.dblclick();
    const state = await t.live.waitFor((s) => s.schedule.length === 1);
    expect(state.schedule[0].title).toBe('Morning Has Broken');
    await expect.poll(() => t.page.locator('.op-item-count').textContent()).toBe('1 items');
    expect(t.calls.map((c) => c.cmd)).toContain('schedule:addSong');
  });
});
