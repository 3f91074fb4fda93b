// The desktop program's page bridge: commands go out as JSON text through a WebKit
// script message handler whose reply is an envelope {"ok":true,"value":…} or
// {"ok":false,"error":"text"}; events come in through a dispatch function that the
// program evaluates in every window.
import { parseJsonExact, stringifyJsonExact } from './exactJson';

export interface Bridge {
  call(command: string, args: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
  windowLabel(): string;
}

interface PostTarget {
  postMessage(message: string): Promise<unknown>;
}

interface BridgeWindow {
  webkit?: { messageHandlers?: Record<string, PostTarget | undefined> };
  __crDispatchEvent?: (event: string, payloadJson: string) => void;
  __crWindowLabel?: string;
}

export const HANDLER_NAME = 'cr';

// Turns a reply envelope into the command's value, or throws its error text as is.
export function unwrapReply(reply: unknown): unknown {
  const text = typeof reply === 'string' ? reply : String(reply);
  let envelope: unknown;
  try {
    envelope = parseJsonExact(text);
  } catch {
    throw `Unreadable reply from the program: ${text}`;
  }
  const e = envelope as { ok?: unknown; value?: unknown; error?: unknown };
  if (e && typeof e === 'object' && e.ok === true) return e.value ?? null;
  if (e && typeof e === 'object' && e.ok === false) throw typeof e.error === 'string' ? e.error : String(e.error);
  throw `Unreadable reply from the program: ${text}`;
}

export function encodeCall(command: string, args: Record<string, unknown>): string {
  return stringifyJsonExact({ cmd: command, args });
}

// The window's label: the program may announce it; else the page file tells it.
export function labelFromPath(pathname: string): string {
  if (pathname.endsWith('/output.html')) return 'output';
  if (pathname.endsWith('/stage.html')) return 'stage';
  return 'main';
}

export function createWebKitBridge(w: Window & BridgeWindow, target: PostTarget): Bridge {
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const previous = w.__crDispatchEvent;
  w.__crDispatchEvent = (event: string, payloadJson: string) => {
    let payload: unknown;
    try {
      payload = parseJsonExact(payloadJson);
    } catch {
      return;
    }
    for (const h of [...(listeners.get(event) ?? [])]) h(payload);
    previous?.(event, payloadJson);
  };
  return {
    async call(command, args) {
      const reply = await target.postMessage(encodeCall(command, args));
      return unwrapReply(reply);
    },
    listen(event, handler) {
      let set = listeners.get(event);
      if (!set) listeners.set(event, (set = new Set()));
      const h = (p: unknown) => handler(p);
      set.add(h);
      return () => {
        set.delete(h);
      };
    },
    windowLabel() {
      return w.__crWindowLabel ?? labelFromPath(w.location.pathname);
    },
  };
}

let cached: Bridge | null | undefined;

// The bridge when the page runs inside the desktop program, else null.
export function desktopBridge(): Bridge | null {
  if (cached !== undefined) return cached;
  const w = (typeof window === 'undefined' ? undefined : window) as (Window & BridgeWindow) | undefined;
  const target = w?.webkit?.messageHandlers?.[HANDLER_NAME];
  cached = w && target ? createWebKitBridge(w, target) : null;
  return cached;
}
