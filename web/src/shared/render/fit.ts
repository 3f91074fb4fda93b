// The largest font size at which a text stays inside its box, by bisection.
export interface Overflow {
  scrollHeight: number;
  scrollWidth: number;
}

export function fitFontSize(
  tryFont: (px: number) => Overflow,
  boxHeight: number,
  boxWidth: number,
  factor: number,
): number {
  const max = (boxHeight * factor) / 100;
  let lo = 1;
  let hi = max;
  let best = 1;
  const tolerance = Math.max(0.02, max * 0.001);
  for (let step = 0; step < 24; step++) {
    const mid = (lo + hi) / 2;
    const o = tryFont(mid);
    if (o.scrollHeight <= boxHeight && o.scrollWidth <= boxWidth) {
      best = mid;
      lo = mid;
    } else {
      hi = mid;
    }
    if (hi - lo < tolerance) break;
  }
  return best;
}
