import type { LiveState } from '../shared/types';

// The output modes a key or a top-bar button switches on and off.
export type ToggleMode = 'logo' | 'blank' | 'clear';

// What a key press on the operator window asks for.
export type ShortcutAction =
  | { kind: 'scriptureFocus' }
  | { kind: 'next' }
  | { kind: 'prev' }
  | { kind: 'toggle'; mode: ToggleMode }
  | { kind: 'clear' };

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  target: EventTarget | null;
  // Already handled by the focused control (a drag handle picking up its row, say).
  defaultPrevented?: boolean;
}

export interface Shortcut {
  action: ShortcutAction;
  preventDefault: boolean;
}

// Inputs that are pressed rather than operated with keys.
const BUTTON_INPUTS = new Set(['button', 'hidden', 'image', 'reset', 'submit']);

// A control that uses keys of its own (text, number, slider, checkbox, radio, colour,
// select): the key belongs to it.
export function ownsKeys(target: EventTarget | null): boolean {
  const el = target as (Partial<HTMLElement> & { tagName?: string; type?: string }) | null;
  if (!el || typeof el.tagName !== 'string') return false;
  const tag = el.tagName.toUpperCase();
  if (tag === 'TEXTAREA' || tag === 'SELECT') return true;
  if (tag === 'INPUT') return !BUTTON_INPUTS.has(String(el.type ?? 'text').toLowerCase());
  return el.isContentEditable === true;
}

const TOGGLES: Record<string, ToggleMode> = {
  l: 'logo', L: 'logo', F1: 'logo',
  b: 'blank', B: 'blank', F2: 'blank',
  c: 'clear', C: 'clear', F3: 'clear',
};

export function shortcutFor(e: KeyPress): Shortcut | null {
  if (e.defaultPrevented) return null;
  if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k') {
    return { action: { kind: 'scriptureFocus' }, preventDefault: true };
  }
  if (ownsKeys(e.target)) return null;
  if (e.key === ' ' || e.key === 'ArrowRight') return { action: { kind: 'next' }, preventDefault: true };
  if (e.key === 'ArrowLeft') return { action: { kind: 'prev' }, preventDefault: false };
  const mode = TOGGLES[e.key];
  if (mode) return { action: { kind: 'toggle', mode }, preventDefault: true };
  if (e.key === 'Escape') return { action: { kind: 'clear' }, preventDefault: false };
  return null;
}

// The mode that a toggle sends: back to the live slide when that mode already shows.
export function toggledMode(state: LiveState | null, mode: ToggleMode): ToggleMode | 'live' {
  return state?.outputMode === mode ? 'live' : mode;
}
