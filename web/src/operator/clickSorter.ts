// Tells a single click from a double click: the single-click action runs only when no
// second click follows within the delay; a double click cancels it.
export interface ClickSorter<T> {
  click(value: T): void;
  doubleClick(value: T): void;
  cancel(): void;
}

export function createClickSorter<T>(onSingle: (v: T) => void, onDouble: (v: T) => void, delayMs = 250): ClickSorter<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const cancel = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  return {
    click(value) {
      cancel();
      timer = setTimeout(() => {
        timer = undefined;
        onSingle(value);
      }, delayMs);
    },
    doubleClick(value) {
      cancel();
      onDouble(value);
    },
    cancel,
  };
}
