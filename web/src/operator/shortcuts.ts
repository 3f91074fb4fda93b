import type { Api } from '../shared/facade';
import type { LiveState } from '../shared/types';

// The live actions of the operator window, read by the key handler and the top bar
// alike: each with its key test and what it performs.

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  target: EventTarget | null;
  // Already handled by the focused control (a drag handle picking up its row, say).
  defaultPrevented?: boolean;
  // A modal dialog is shown: the page beneath it is out of reach, and so is the output.
  modalShown?: boolean;
}

export interface LiveContext {
  api: Pick<Api, 'nextSlide' | 'prevSlide' | 'setOutputMode'>;
  // The last live state received: a toggle decides from it.
  state: LiveState | null;
  focusScripture: () => void;
}

export type ToggleMode = 'logo' | 'blank' | 'clear';

export interface LiveAction {
  name: string;
  keyTest: (e: KeyPress) => boolean;
  // Works in controls that use keys of their own (text fields) too.
  inControls?: boolean;
  preventDefault: boolean;
  perform: (ctx: LiveContext) => void;
  // The top bar's button for the action: its tooltip, and the mode that shows it active.
  title?: string;
  mode?: ToggleMode;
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

// The mode that a toggle sends: back to the live slide when that mode already shows.
export function toggledMode(state: LiveState | null, mode: ToggleMode): ToggleMode | 'live' {
  return state?.outputMode === mode ? 'live' : mode;
}

const ignore = () => {};
const keyIn = (keys: string[]) => (e: KeyPress) => keys.includes(e.key);

function toggle(name: string, mode: ToggleMode, keys: string[], title: string): LiveAction {
  return {
    name, mode, title, keyTest: keyIn(keys), preventDefault: true,
    perform: ({ api, state }) => void api.setOutputMode(toggledMode(state, mode)).catch(ignore),
  };
}

export const LIVE_ACTIONS = {
  scriptureFocus: {
    name: 'scriptureFocus', inControls: true, preventDefault: true,
    keyTest: (e) => (e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'k',
    perform: ({ focusScripture }) => focusScripture(),
  },
  next: {
    name: 'next', preventDefault: true, keyTest: keyIn([' ', 'ArrowRight']), title: 'Go Live (advance with Space)',
    perform: ({ api }) => void api.nextSlide().catch(ignore),
  },
  prev: {
    name: 'prev', preventDefault: false, keyTest: keyIn(['ArrowLeft']),
    perform: ({ api }) => void api.prevSlide().catch(ignore),
  },
  logo: toggle('logo', 'logo', ['l', 'L', 'F1'], 'Logo (L / F1) — click again to go back to Live'),
  blank: toggle('blank', 'blank', ['b', 'B', 'F2'], 'Black (B / F2) — click again to go back to Live'),
  clear: toggle('clear', 'clear', ['c', 'C', 'F3'], 'Clear (Esc) — click again to go back to Live'),
  // Escape clears outright; the Clear button and C toggle.
  clearNow: {
    name: 'clearNow', preventDefault: false, keyTest: keyIn(['Escape']),
    perform: ({ api }) => void api.setOutputMode('clear').catch(ignore),
  },
} satisfies Record<string, LiveAction>;

const IN_KEY_ORDER: LiveAction[] = Object.values(LIVE_ACTIONS);

// The action a key press asks for, or null: none while a modal dialog is shown, and
// only Ctrl/Cmd+K from a control that uses keys of its own.
export function actionForKey(e: KeyPress): LiveAction | null {
  if (e.defaultPrevented || e.modalShown) return null;
  const inControl = ownsKeys(e.target);
  return IN_KEY_ORDER.find((a) => (!inControl || a.inControls) && a.keyTest(e)) ?? null;
}
