import { useEffect, useState } from 'react';
import { createPortal } from 'react-dom';
import { Check, TriangleAlert } from 'lucide-react';
import { toastStore, type Toast } from './toast';
import { useToastHost } from './common/modals';

// The notices, bottom centre, above the page and its dialogs: inside the top dialog
// while one is shown, since the page beneath a modal dialog is covered and inert.
export function ToastStack() {
  const host = useToastHost();
  const [toasts, setToasts] = useState<Toast[]>(() => toastStore.current());
  useEffect(() => {
    setToasts(toastStore.current());
    return toastStore.subscribe(setToasts);
  }, []);
  const stack = (
    <div className="op-toasts">
      {toasts.map((t) => (
        <button
          key={t.id}
          type="button"
          className={`op-toast op-toast-${t.kind} fade-in`}
          data-cr-toast={t.kind}
          title="Click to dismiss"
          onClick={() => toastStore.dismiss(t.id)}
        >
          {t.kind === 'error' ? <TriangleAlert size={16} aria-hidden /> : <Check size={16} aria-hidden />}
          <span>{t.text}</span>
        </button>
      ))}
    </div>
  );
  return host ? createPortal(stack, host) : stack;
}
