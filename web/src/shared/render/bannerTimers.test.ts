import { describe, expect, it } from 'vitest';
import { bannerDelayMs, MAX_TIMER_MS } from './bannerTimers';

describe('bannerDelayMs', () => {
  it.each([
    [8, 8000],
    [1, 1000],
    [2_147_483, 2_147_483_000],
    [2_147_484, MAX_TIMER_MS],
    [Number.MAX_SAFE_INTEGER, MAX_TIMER_MS],
  ])('%s s waits %s ms', (seconds, ms) => {
    expect(bannerDelayMs(seconds)).toBe(ms);
  });
});
