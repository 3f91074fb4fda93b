// Where a video is measured: the frame the thumbnail is taken from, and the duration
// that is reported.

// The frame at one second, or halfway through a shorter video; an unknown or zero
// duration counts as two seconds.
export function seekTime(duration: number): number {
  const d = Number.isNaN(duration) || duration === 0 ? 2 : duration;
  return Math.min(1, d / 2);
}

// A live-recorded WebM tells no duration until the player has seen its end; seeking
// far past it makes the player find the real one.
export const FIND_END_TIME = 1e101;

export const needsEnd = (duration: number) => duration === Infinity;

// The report needs a finite number: a duration still unknown is sent as 0.
export function reportedDuration(duration: number): number {
  return Number.isFinite(duration) && duration >= 0 ? duration : 0;
}
