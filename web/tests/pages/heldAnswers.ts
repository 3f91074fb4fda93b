// Holds the fake bridge's answers to chosen commands until the test gives each one,
// in any order: for answers that arrive late or out of order. Installed on a loaded
// page; calls of other commands pass straight through.
import type { Page } from 'playwright-core';

export interface HeldCall {
  cmd: string;
  args: Record<string, unknown>;
}

type Held = HeldCall & { reply: (text: string) => void };
type HeldWindow = { crHeld: Held[] };

export async function holdAnswers(page: Page, cmds: string[]) {
  await page.evaluate((held) => {
    const w = window as unknown as HeldWindow & { webkit: { messageHandlers: { cr: { postMessage: (t: string) => Promise<string> } } } };
    const target = w.webkit.messageHandlers.cr;
    const pass = target.postMessage;
    w.crHeld = [];
    target.postMessage = (text: string) => {
      const reply = pass(text);
      const { cmd, args } = JSON.parse(text);
      if (!held.includes(cmd)) return reply;
      return new Promise((answer) => w.crHeld.push({ cmd, args, reply: answer }));
    };
  }, cmds);
  const settle = (index: number, envelope: unknown) =>
    page.evaluate(([i, text]) => (window as unknown as HeldWindow).crHeld[i as number].reply(text as string), [index, JSON.stringify(envelope)] as const);
  return {
    // The held calls so far, answered or not, in the order sent.
    calls: () => page.evaluate(() => (window as unknown as HeldWindow).crHeld.map(({ cmd, args }) => ({ cmd, args }))),
    answer: (index: number, value: unknown) => settle(index, { ok: true, value }),
    fail: (index: number, error: string) => settle(index, { ok: false, error }),
  };
}

// Resolves after the page has rendered what the answers given so far changed: two
// animation frames, so that an answer that should change nothing has had its chance.
export const painted = (page: Page) =>
  page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
