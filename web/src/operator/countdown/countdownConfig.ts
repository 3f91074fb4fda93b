import type { CountdownConfig } from '../../shared/types';

export const defaultCountdownConfig: CountdownConfig = Object.freeze({
  label: null,
  finishedMessage: null,
  durationSeconds: 300,
  bgMediaId: null,
  bgMediaType: null,
  bgFill: 'cover',
  bgColor: '#111622',
  textColor: '#ffffff',
  showProgressRing: true,
});

// The last started config as "countdown:getLastConfig" answers it; null leaves the
// defaults. A duration past a double's exact range arrives as a BigInt.
export function readLastConfig(v: unknown): CountdownConfig | null {
  if (!v || typeof v !== 'object' || Array.isArray(v)) return null;
  const c = v as CountdownConfig & { durationSeconds: number | bigint };
  return { ...c, durationSeconds: Number(c.durationSeconds) };
}

// A number field's text: empty (or unreadable) counts as 0; fractions stay.
function fieldNumber(text: string): number {
  const n = Number(text);
  return text.trim() === '' || !Number.isFinite(n) ? 0 : n;
}

export const shownMinutes = (durationSeconds: number) => Math.floor(durationSeconds / 60);
export const shownSeconds = (durationSeconds: number) => durationSeconds % 60;

export function withMinutes(durationSeconds: number, text: string): number {
  return Math.max(0, fieldNumber(text)) * 60 + shownSeconds(durationSeconds);
}

export function withSeconds(durationSeconds: number, text: string): number {
  return shownMinutes(durationSeconds) * 60 + Math.min(59, Math.max(0, fieldNumber(text)));
}

// An emptied text field means "none".
export const optionalText = (text: string): string | null => (text === '' ? null : text);
