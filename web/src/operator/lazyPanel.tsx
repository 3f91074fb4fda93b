import { useEffect, useRef, useState, type ComponentType } from 'react';
import { useModal } from './common/modals';

// What the operator window's first frame does not show (editors, dialogs, the rail's
// other tabs) is a chunk of its own: the page's first script is smaller and parses
// sooner. Every such chunk is fetched once the first frame is on screen, so opening
// one later rarely waits; until its code has arrived a panel renders nothing, or
// `Pending` with the panel's props.
// No Suspense: its reveal waits on a timer of React's, which a paused clock holds.
const loaders: Array<() => Promise<unknown>> = [];

export function lazyPanel<P extends object>(load: () => Promise<ComponentType<P>>, Pending?: ComponentType<P>): ComponentType<P> {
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
    const [failure, setFailure] = useState<{ error: unknown } | null>(null);
    useEffect(() => {
      if (Component) return;
      let shown = true;
      start().then(
        (c) => shown && setComponent(() => c),
        (error) => shown && setFailure({ error }),
      );
      return () => {
        shown = false;
      };
    }, [Component]);
    if (Component) return <Component {...props} />;
    if (!Pending) return null;
    // A placeholder that holds the page would otherwise stay for good: the panel's
    // boundary tells of the failure instead.
    if (failure) throw failure.error;
    return <Pending {...props} />;
  };
}

// A modal editor or dialog is open from the moment it is asked for: while its code
// loads, an empty modal stands in for it, so the page beneath is out of reach, the
// live keys stay off and Escape closes it. The real dialog's own modal takes over in
// the commit that removes this one, and the focus goes back to the opener from there.
function PendingDialog({ onClose }: { onClose: () => void }) {
  const dialog = useRef<HTMLDialogElement>(null);
  useModal(dialog, onClose, false);
  return <dialog ref={dialog} className="op-pending-dialog" aria-busy="true" tabIndex={-1} />;
}

export function lazyDialog<P extends { onClose: () => void }>(load: () => Promise<ComponentType<P>>): ComponentType<P> {
  return lazyPanel(load, PendingDialog);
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
