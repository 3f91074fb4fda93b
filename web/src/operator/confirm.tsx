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
  useEffect(() => confirmButton.current?.focus(), []);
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
        if (e.key === 'Enter' || e.key === 'Escape') {
          e.preventDefault();
          e.stopPropagation();
          onAnswer(e.key === 'Enter');
        }
      }}
    >
      <div className="op-confirm-box" role="alertdialog" aria-modal="true" aria-label={options.title ?? options.message} tabIndex={-1}>
        {options.title && <div className="op-confirm-title">{options.title}</div>}
        <div className="op-confirm-message">{options.message}</div>
        <div className="op-confirm-buttons">
          <button type="button" className="op-confirm-cancel" onClick={() => onAnswer(false)}>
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
