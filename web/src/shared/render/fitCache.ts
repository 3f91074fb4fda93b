// Fitted font sizes already found, so a slide drawn again in a box of the same size
// (the mirror going back, a thumbnail grid drawn again, the same text in two places)
// costs no trial layouts. The key holds everything the fitting reads: the box's size,
// the factor, the element's markup and own style (without its font size), and the
// inherited text properties that change how the text wraps.
const LIMIT = 4000;
const sizes = new Map<string, number>();

const INHERITED = ['fontStyle', 'fontVariant', 'fontStretch', 'letterSpacing', 'wordSpacing', 'textTransform', 'fontKerning', 'fontFeatureSettings', 'direction', 'writingMode'] as const;

export function fitKey(el: HTMLElement, box: HTMLElement, h: number, w: number, factor: number): string {
  const cs = getComputedStyle(el);
  // The fractional size too: two boxes of one rounded size can wrap a line differently.
  const r = box.getBoundingClientRect();
  const own = el.style.cssText.replace(/(^|;)\s*font-size:[^;]*;?/, '$1');
  return [w, h, r.width, r.height, factor, own, ...INHERITED.map((p) => cs[p]), el.lang, el.innerHTML].join('\u0001');
}

export function cachedFit(key: string): number | undefined {
  const px = sizes.get(key);
  if (px !== undefined) {
    sizes.delete(key);
    sizes.set(key, px);
  }
  return px;
}

export function rememberFit(key: string, px: number): void {
  sizes.set(key, px);
  if (sizes.size > LIMIT) sizes.delete(sizes.keys().next().value!);
}

export function forgetFits(): void {
  sizes.clear();
}

// A font that arrives later measures differently.
if (typeof document !== 'undefined' && document.fonts?.addEventListener) document.fonts.addEventListener('loadingdone', forgetFits);
