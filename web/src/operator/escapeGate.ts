// While a confirmation is asked, Escape belongs to it: the components that close on
// Escape stay open beneath it.
let confirmationsShown = 0;

export function confirmationShown(): boolean {
  return confirmationsShown > 0;
}

export function markConfirmationShown(): () => void {
  confirmationsShown += 1;
  return () => {
    confirmationsShown -= 1;
  };
}
