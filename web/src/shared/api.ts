// Installs window.api once when the shared module loads: a facade that is already
// there stays; else the desktop facade when the bridge exists, else the fallback.
import { desktopBridge } from './bridge';
import { createFacade, createFallbackFacade, type Api } from './facade';
import { createInvokeLogged } from './invokeLogged';

declare global {
  interface Window {
    api: Api;
  }
}

const bridge = desktopBridge();

export const invokeLogged = createInvokeLogged(
  bridge ? (command, args) => bridge.call(command, args) : () => Promise.reject('No desktop program'),
);

if (typeof window !== 'undefined' && !('api' in (window as object))) {
  window.api = bridge ? createFacade(invokeLogged, bridge) : createFallbackFacade();
}

export type { Api };
