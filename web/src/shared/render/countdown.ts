// What the countdown shows for a number of milliseconds left.
export interface CountdownParts {
  seconds: number;
  finished: boolean;
  text: string;
  progress: number;
}

const two = (n: number) => String(n).padStart(2, '0');

export function countdownParts(remainingMs: number, durationSeconds: number): CountdownParts {
  const seconds = Math.max(0, Math.ceil(remainingMs / 1000));
  const finished = remainingMs <= 0;
  const text = `${two(Math.floor(seconds / 60))}:${two(seconds % 60)}`;
  const progress = durationSeconds > 0 ? 1 - Math.min(1, seconds / durationSeconds) : 1;
  return { seconds, finished, text, progress };
}

export function parseTargetAt(targetAt: string): number {
  return Date.parse(targetAt);
}
