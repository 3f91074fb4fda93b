// The rows a user holds in a windowed list, found in the page: the focused row and the
// pressed one. The list keeps them rendered wherever it scrolls.

// The index of the row that contains `node`, from the box's children as last committed
// (-1 for a spacer); null for none.
function rowOf(box: HTMLElement, committed: readonly number[], node: Node | null): number | null {
  let child = node;
  while (child && child.parentNode !== box) child = child.parentNode;
  if (!child) return null;
  const i = committed[Array.prototype.indexOf.call(box.children, child)];
  return i === undefined || i < 0 ? null : i;
}

// The focused row with its neighbours, so End, Home and Tab act as in a full list after
// any scroll, and the pressed row, whose data a drag's drop reads. Focus gone elsewhere
// (or with its row removed) holds nothing.
export function heldRows(box: HTMLElement, committed: readonly number[], pressed: Element | null): number[] {
  const held: number[] = [];
  const focused = rowOf(box, committed, document.activeElement);
  if (focused !== null) held.push(focused - 1, focused, focused + 1);
  const press = rowOf(box, committed, pressed);
  if (press !== null) held.push(press);
  return held;
}

// Follows presses in the box: pressed() is the element under the last one until a task
// after its release, so the drag library's own release handler (which reads the
// dragged row's data) still finds the row in the page; then onLetGo runs.
export function watchPresses(box: HTMLElement, onLetGo: () => void) {
  let pressed: Element | null = null;
  let letGo = 0;
  const release = () => {
    window.removeEventListener('pointerup', release, true);
    window.removeEventListener('pointercancel', release, true);
    letGo = window.setTimeout(() => {
      pressed = null;
      onLetGo();
    });
  };
  const press = (e: PointerEvent) => {
    window.clearTimeout(letGo);
    pressed = e.target as Element;
    window.addEventListener('pointerup', release, true);
    window.addEventListener('pointercancel', release, true);
  };
  box.addEventListener('pointerdown', press);
  return {
    pressed: () => pressed,
    stop() {
      box.removeEventListener('pointerdown', press);
      window.removeEventListener('pointerup', release, true);
      window.removeEventListener('pointercancel', release, true);
      window.clearTimeout(letGo);
    },
  };
}
