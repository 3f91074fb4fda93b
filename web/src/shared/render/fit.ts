// The largest font size at which a text stays inside its box, by bisection.
export interface Overflow {
  scrollHeight: number;
  scrollWidth: number;
}

export function bisect(fits: (px: number) => boolean, max: number): number {
  let lo = 1;
  let hi = max;
  let best = 1;
  const tolerance = Math.max(0.02, max * 0.001);
  for (let step = 0; step < 24; step++) {
    const mid = (lo + hi) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid;
    } else {
      hi = mid;
    }
    if (hi - lo < tolerance) break;
  }
  return best;
}

export function fitFontSize(
  tryFont: (px: number) => Overflow,
  boxHeight: number,
  boxWidth: number,
  factor: number,
): number {
  const max = (boxHeight * factor) / 100;
  const fits = (px: number) => {
    const o = tryFont(px);
    return o.scrollHeight <= boxHeight && o.scrollWidth <= boxWidth;
  };
  // Most slide texts fit at the cap. The search's last step when every size fits is
  // its largest; if that one fits, so do all the smaller ones it would have tried, and
  // the search would end there: one layout instead of a dozen.
  const top = bisect(() => true, max);
  if (fits(top)) return top;
  return bisect(fits, max);
}
