// The resource rail's width in pixels, kept in local storage as decimal text.
export const RAIL_WIDTH_KEY = 'cr.resourceRailWidth';
export const RAIL_MIN = 240;
export const RAIL_MAX = 420;
export const RAIL_DEFAULT = 288;

type Reader = Pick<Storage, 'getItem'>;
type Writer = Pick<Storage, 'setItem'>;

export function clampRailWidth(width: number): number {
  return Math.min(RAIL_MAX, Math.max(RAIL_MIN, width));
}

// Reading the storage object itself may throw, so it is fetched lazily.
export function readRailWidth(storage: () => Reader | null | undefined): number {
  try {
    const raw = storage()?.getItem(RAIL_WIDTH_KEY);
    if (raw === null || raw === undefined) return RAIL_DEFAULT;
    const n = Number(raw);
    return Number.isFinite(n) && n > 0 ? clampRailWidth(n) : RAIL_DEFAULT;
  } catch {
    return RAIL_DEFAULT;
  }
}

export function writeRailWidth(storage: () => Writer | null | undefined, width: number): void {
  try {
    storage()?.setItem(RAIL_WIDTH_KEY, String(width));
  } catch {
    // The width is a comfort; a full or refused storage changes nothing.
  }
}
