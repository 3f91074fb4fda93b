import { useLayoutEffect, useRef, useSyncExternalStore, type RefObject } from 'react';

// The modal dialogs shown, oldest first; the last one lies on top. While any is shown
// the page beneath is inert and the live keys stay off; Escape goes to the top one.
interface Modal {
  dialog: HTMLDialogElement;
  cancel: { current: () => void };
  // Notices show inside the top dialog that hosts them, so that they lie above it.
  hostsToasts: boolean;
}

const shown: Modal[] = [];
const listeners = new Set<() => void>();
let host: HTMLElement | null = null;

function changed() {
  host = [...shown].reverse().find((m) => m.hostsToasts)?.dialog ?? null;
  for (const listener of listeners) listener();
}

export function modalShown(): boolean {
  return shown.length > 0;
}

const FOCUSABLE = 'button, [href], input, select, textarea, [tabindex]:not([tabindex="-1"])';

// The controls that Tab visits in the dialog, in order.
function tabStops(dialog: HTMLElement): HTMLElement[] {
  return [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (el) => !(el as HTMLButtonElement).disabled && el.tabIndex >= 0 && el.getClientRects().length > 0,
  );
}

// Tab past the last control goes round to the first (Shift+Tab the other way), where
// the platform would leave the dialog for the browser's own controls or the page.
function keepTabInside(e: KeyboardEvent, dialog: HTMLElement) {
  const stops = tabStops(dialog);
  if (stops.length === 0) return;
  const at = stops.indexOf(document.activeElement as HTMLElement);
  const edge = e.shiftKey ? 0 : stops.length - 1;
  if (at !== -1 && at !== edge) return;
  e.preventDefault();
  stops[e.shiftKey ? stops.length - 1 : 0].focus();
}

// The platform's own Escape handling of a modal dialog may close it without asking
// when the page has had no click since the last Escape; taken here on the way down,
// the key never reaches it, and the top dialog decides (an editor asks when dirty).
function onKey(e: KeyboardEvent) {
  const top = shown[shown.length - 1];
  if (!top || e.defaultPrevented) return;
  if (e.key === 'Tab') keepTabInside(e, top.dialog);
  if (e.key !== 'Escape') return;
  e.preventDefault();
  e.stopImmediatePropagation();
  top.cancel.current();
}

// Shows the dialog as a modal while the calling component is shown (the one shown last
// on top), calls the latest `onCancel` for Escape, and gives the focus back on leaving.
export function useModal(ref: RefObject<HTMLDialogElement | null>, onCancel: () => void, hostsToasts: boolean, focus?: () => void): void {
  const cancel = useRef(onCancel);
  useLayoutEffect(() => {
    cancel.current = onCancel;
  }, [onCancel]);
  useLayoutEffect(() => {
    const dialog = ref.current!;
    const before = document.activeElement as HTMLElement | null;
    const modal: Modal = { dialog, cancel, hostsToasts };
    const onCancelEvent = (e: Event) => {
      e.preventDefault();
      cancel.current();
    };
    // Closed by the platform after all (a close request that may not be refused): shown again.
    const onClose = () => {
      if (shown.includes(modal)) dialog.showModal();
    };
    dialog.addEventListener('cancel', onCancelEvent);
    dialog.addEventListener('close', onClose);
    dialog.showModal();
    // Added before any other listener of the window's capture phase that a part adds
    // while the modal is shown.
    if (shown.length === 0) window.addEventListener('keydown', onKey, true);
    shown.push(modal);
    changed();
    (focus ?? (() => dialog.focus()))();
    return () => {
      shown.splice(shown.indexOf(modal), 1);
      if (shown.length === 0) window.removeEventListener('keydown', onKey, true);
      dialog.removeEventListener('cancel', onCancelEvent);
      dialog.removeEventListener('close', onClose);
      if (dialog.open) dialog.close();
      changed();
      if (before && before.isConnected && typeof before.focus === 'function') before.focus();
    };
    // Shown once for the component's lifetime.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => void listeners.delete(listener);
}

// The top dialog that hosts notices, or null when none is shown.
export function useToastHost(): HTMLElement | null {
  return useSyncExternalStore(subscribe, () => host);
}
