// Page-wide notices: one list in order of creation, shared by every component.
export type ToastKind = 'error' | 'success';

export interface Toast {
  id: number;
  kind: ToastKind;
  text: string;
}

export type ToastListener = (toasts: Toast[]) => void;

const LIFETIME_MS: Record<ToastKind, number> = { error: 7000, success: 3000 };

export interface ToastStore {
  error(text: string): void;
  success(text: string): void;
  dismiss(id: number): void;
  current(): Toast[];
  subscribe(listener: ToastListener): () => void;
}

export function createToastStore(): ToastStore {
  let toasts: Toast[] = [];
  let nextId = 1;
  const listeners = new Set<ToastListener>();
  const emit = () => {
    for (const l of [...listeners]) l([...toasts]);
  };
  const dismiss = (id: number) => {
    if (!toasts.some((t) => t.id === id)) return;
    toasts = toasts.filter((t) => t.id !== id);
    emit();
  };
  const add = (kind: ToastKind, text: string) => {
    const t: Toast = { id: nextId++, kind, text };
    toasts = [...toasts, t];
    emit();
    setTimeout(() => dismiss(t.id), LIFETIME_MS[kind]);
  };
  return {
    error: (text) => add('error', text),
    success: (text) => add('success', text),
    dismiss,
    current: () => [...toasts],
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

export const toastStore = createToastStore();

export const toast = {
  error: (text: string) => toastStore.error(text),
  success: (text: string) => toastStore.success(text),
};
