import { useEffect, useState, type ComponentType } from 'react';

// What the operator window's first frame does not show (editors, dialogs, the rail's
// other tabs) is a chunk of its own: the page's first script is smaller and parses
// sooner. Every such chunk is fetched once the first frame is on screen, so opening
// one later rarely waits; until its code has arrived a panel renders nothing.
// No Suspense: its reveal waits on a timer of React's, which a paused clock holds.
const loaders: Array<() => Promise<unknown>> = [];

export function lazyPanel<P extends object>(load: () => Promise<ComponentType<P>>): ComponentType<P> {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<ComponentType<P>> | undefined;
  const start = () => {
    if (!loading) {
      loading = load().then((component) => (loaded = component));
      loading.catch(() => (loading = undefined)); // a later attempt fetches again
    }
    return loading;
  };
  loaders.push(start);
  return function LazyPanel(props: P) {
    const [Component, setComponent] = useState<ComponentType<P> | null>(() => loaded);
    useEffect(() => {
      if (Component) return;
      let shown = true;
      start().then((c) => shown && setComponent(() => c), () => {});
      return () => {
        shown = false;
      };
    }, [Component]);
    return Component ? <Component {...props} /> : null;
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
