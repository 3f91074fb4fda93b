import type { Presentation } from '../../shared/records';

export type { Presentation };

// The payload's fields; text that is not a JSON object reads as an empty one.
export function readPayload(text: unknown): Record<string, unknown> {
  if (typeof text !== 'string') return {};
  try {
    const value: unknown = JSON.parse(text);
    return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

// An answer that is a stored presentation, or null (none, or not one).
export function asPresentation(value: unknown): Presentation | null {
  if (value === null || typeof value !== 'object') return null;
  const p = value as Partial<Presentation>;
  return typeof p.id === 'string' ? (value as Presentation) : null;
}
