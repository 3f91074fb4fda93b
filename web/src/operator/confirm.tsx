import { createContext, useCallback, useContext, useRef, useState, type ReactNode } from 'react';
import { useModal } from './common/modals';

export interface ConfirmOptions {
  title?: string;
  message: string;
  confirmLabel?: string;
}

type Confirm = (options: ConfirmOptions) => Promise<boolean>;

const ConfirmContext = createContext<Confirm | null>(null);

export function useConfirm(): Confirm {
  const confirm = useContext(ConfirmContext);
  if (!confirm) throw new Error('useConfirm must be used within <ConfirmProvider>');
  return confirm;
}

// Holds the question being asked and settles its promise with the operator's answer.
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [options, setOptions] = useState<ConfirmOptions | null>(null);
  const settle = useRef<((ok: boolean) => void) | null>(null);

  const confirm = useCallback<Confirm>(
    (next) =>
      new Promise<boolean>((resolve) => {
        settle.current?.(false);
        settle.current = resolve;
        setOptions(next);
      }),
    [],
  );

  const answer = useCallback((ok: boolean) => {
    const resolve = settle.current;
    settle.current = null;
    setOptions(null);
    resolve?.(ok);
  }, []);

  return (
    <ConfirmContext.Provider value={confirm}>
      {children}
      {options && <ConfirmDialog options={options} onAnswer={answer} />}
    </ConfirmContext.Provider>
  );
}

// Shown as a modal over everything, the last one opened: Escape, "Cancel" and a press
// on the darkened area cancel; Enter and Space press the focused button.
function ConfirmDialog({ options, onAnswer }: { options: ConfirmOptions; onAnswer: (ok: boolean) => void }) {
  const dialog = useRef<HTMLDialogElement>(null);
  const confirmButton = useRef<HTMLButtonElement>(null);
  const cancel = useCallback(() => onAnswer(false), [onAnswer]);
  useModal(dialog, cancel, false, () => confirmButton.current?.focus());
  return (
    <dialog
      ref={dialog}
      className="op-confirm-backdrop"
      data-cr-confirm=""
      role="alertdialog"
      aria-modal="true"
      aria-label={options.title ?? options.message}
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) cancel();
      }}
    >
      <div className="op-confirm-box" tabIndex={-1}>
        {options.title && <div className="op-confirm-title">{options.title}</div>}
        <div className="op-confirm-message">{options.message}</div>
        <div className="op-confirm-buttons">
          <button type="button" className="op-confirm-cancel" onClick={cancel}>
            Cancel
          </button>
          <button type="button" className="op-confirm-ok" ref={confirmButton} onClick={() => onAnswer(true)}>
            {options.confirmLabel ?? 'Delete'}
          </button>
        </div>
      </div>
    </dialog>
  );
}
