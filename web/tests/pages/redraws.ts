// Which parts of a page React drew again. Each draw of a component gives the
// elements it returns new props objects, and an element that was not drawn keeps
// its props; so elements whose props are unchanged since they were marked were not
// drawn, whatever their content. Read from React's tree of the page's root.
import type { Page } from 'playwright-core';

type Fiber = { stateNode: unknown; memoizedProps: unknown; child: Fiber | null; sibling: Fiber | null };
interface Marks {
  props: WeakMap<Element, unknown>;
  current(): Map<Element, Fiber>;
}

// Remembers the props of every element inside the parts the selectors name.
export function markDrawn(page: Page, selectors: string[]) {
  return page.evaluate((sels) => {
    const w = window as unknown as { crMarks?: Marks };
    const current = () => {
      const root = document.getElementById('root') as unknown as Record<string, { stateNode: { current: Fiber } }>;
      const key = Object.keys(root).find((k) => k.startsWith('__reactContainer$'))!;
      const fibers = new Map<Element, Fiber>();
      const stack: Fiber[] = [root[key].stateNode.current];
      while (stack.length > 0) {
        const f = stack.pop()!;
        if (f.stateNode instanceof Element) fibers.set(f.stateNode, f);
        if (f.child) stack.push(f.child);
        if (f.sibling) stack.push(f.sibling);
      }
      return fibers;
    };
    const marks: Marks = (w.crMarks ??= { props: new WeakMap(), current });
    const fibers = current();
    for (const sel of sels) {
      const parts = [...document.querySelectorAll(sel)];
      if (parts.length === 0) throw new Error(`nothing matches ${sel}`);
      for (const el of parts.flatMap((p) => [p, ...p.querySelectorAll('*')])) {
        const f = fibers.get(el);
        if (f) marks.props.set(el, f.memoizedProps);
      }
    }
  }, selectors);
}

// For each selector, how many of its elements were drawn (or added) since marked.
export function countDrawn(page: Page, selectors: string[]): Promise<number[]> {
  return page.evaluate((sels) => {
    const marks = (window as unknown as { crMarks: Marks }).crMarks;
    const fibers = marks.current();
    return sels.map((sel) =>
      [...document.querySelectorAll(sel)]
        .flatMap((p) => [p, ...p.querySelectorAll('*')])
        .filter((el) => fibers.has(el) && marks.props.get(el) !== fibers.get(el)!.memoizedProps).length,
    );
  }, selectors);
}
