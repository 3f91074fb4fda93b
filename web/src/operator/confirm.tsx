import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { markConfirmationShown } from './escapeGate';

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

function ConfirmDialog({ options, onAnswer }: { options: ConfirmOptions; onAnswer: (ok: boolean) => void }) {
  const confirmButton = useRef<HTMLButtonElement>(null);
  const cancelButton = useRef<HTMLButtonElement>(null);
  // Focus returns where it was once the question is answered.
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    confirmButton.current?.focus();
    return () => {
      if (before && before.isConnected && typeof before.focus === 'function') before.focus();
    };
  }, []);
  useEffect(markConfirmationShown, []);
  return (
    <div
      className="op-confirm-backdrop"
      data-cr-confirm=""
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) onAnswer(false);
      }}
      onKeyDown={(e) => {
        // Handled here, the key goes no further: the shell's Escape would clear the output.
        if (e.key !== 'Enter' && e.key !== 'Escape') return;
        e.preventDefault();
        e.stopPropagation();
        // Enter acts on the focused button only: on Cancel it cancels.
        if (e.key === 'Escape' || e.target === cancelButton.current) onAnswer(false);
        else if (e.target === confirmButton.current) onAnswer(true);
      }}
    >
      <div className="op-confirm-box" role="alertdialog" aria-modal="true" aria-label={options.title ?? options.message} tabIndex={-1}>
        {options.title && <div className="op-confirm-title">{options.title}</div>}
        <div className="op-confirm-message">{options.message}</div>
        <div className="op-confirm-buttons">
          <button type="button" className="op-confirm-cancel" ref={cancelButton} onClick={() => onAnswer(false)}>
            Cancel
          </button>
          <button type="button" className="op-confirm-ok" ref={confirmButton} onClick={() => onAnswer(true)}>
            {options.confirmLabel ?? 'Delete'}
          </button>
        </div>
      </div>
    </div>
  );
}
