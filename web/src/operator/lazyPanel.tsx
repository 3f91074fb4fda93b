import { lazy, Suspense, type ComponentType } from 'react';

// What the operator window's first frame does not show (editors, dialogs, the rail's
// other tabs) is a chunk of its own: the page's first script is smaller and parses
// sooner. Every such chunk is fetched once the first frame is on screen, so opening
// one later rarely waits; until its code has arrived a panel renders nothing.
const loaders: Array<() => Promise<unknown>> = [];

export function lazyPanel<P extends object>(load: () => Promise<ComponentType<P>>): ComponentType<P> {
  let loading: Promise<{ default: ComponentType<P> }> | undefined;
  const start = () => {
    if (!loading) {
      loading = load().then((component) => ({ default: component }));
      loading.catch(() => (loading = undefined)); // a later attempt fetches again
    }
    return loading;
  };
  loaders.push(start);
  const Lazy = lazy(start) as unknown as ComponentType<P>;
  return function LazyPanel(props: P) {
    return (
      <Suspense fallback={null}>
        <Lazy {...props} />
      </Suspense>
    );
  };
}

// The first frame reaches the screen some time after the page's paint (the web
// process's layers, then the window's); the fetches start after that.
const AFTER_FIRST_FRAME_MS = 300;
let prefetched = false;

export function prefetchPanelsAfterFirstFrame(): void {
  if (prefetched) return;
  prefetched = true;
  requestAnimationFrame(() =>
    setTimeout(() => {
      for (const load of loaders) load().catch(() => {});
    }, AFTER_FIRST_FRAME_MS),
  );
}
