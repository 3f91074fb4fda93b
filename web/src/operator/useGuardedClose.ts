import { useCallback, useRef } from 'react';
import { useConfirm } from './confirm';

// An editor's close (Escape, Cancel, its close button, the backdrop): with unsaved
// changes it asks first; without them it closes at once.
export function useGuardedClose(dirty: boolean, onClose: () => void): () => void {
  const confirm = useConfirm();
  const asking = useRef(false);
  return useCallback(() => {
    if (!dirty) {
      onClose();
      return;
    }
    if (asking.current) return;
    asking.current = true;
    confirm({ title: 'Discard changes', message: 'Close without saving? Your changes will be lost.', confirmLabel: 'Discard' }).then((ok) => {
      asking.current = false;
      if (ok) onClose();
    });
  }, [dirty, onClose, confirm]);
}
