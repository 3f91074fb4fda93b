import type { DisplayInfo, MonitorId } from '../../shared/records';

// Monitor identifiers are only compared and sent back, through their decimal digits,
// never through arithmetic.
export type { MonitorId };

export type DisplayEntry = Pick<DisplayInfo, 'id' | 'label' | 'bounds' | 'isPrimary'>;

// The stored output display: a monitor, or null for the automatic choice.
export type DisplayChoice = MonitorId | null;

export function monitorKey(id: MonitorId): string {
  return String(id);
}

export function sameChoice(a: DisplayChoice, b: DisplayChoice): boolean {
  if (a === null || b === null) return a === b;
  return monitorKey(a) === monitorKey(b);
}

export function sizeText(d: DisplayEntry): string {
  return `${d.bounds.width}×${d.bounds.height}`;
}

export function displayDetail(d: DisplayEntry): string {
  return d.isPrimary ? `${sizeText(d)} · Primary` : sizeText(d);
}

// What Auto uses: the first display that is not the primary one, else the first primary.
export function autoDetail(displays: readonly DisplayEntry[]): string {
  const d = displays.find((x) => !x.isPrimary) ?? displays.find((x) => x.isPrimary);
  if (!d) return 'Prefers an external display when one is connected';
  return `Currently: ${d.label} (${sizeText(d)})`;
}
