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
