// Browser timers hold delays up to 2^31 - 1 ms; a longer delay fires at once,
// so a huge banner time would flash the banner every millisecond.
export const MAX_TIMER_MS = 2 ** 31 - 1;

// A banner time in seconds as a timer delay in milliseconds.
export function bannerDelayMs(seconds: number): number {
  return Math.min(seconds * 1000, MAX_TIMER_MS);
}
