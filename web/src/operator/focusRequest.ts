// A request to focus a part that may not be shown yet (the scripture search from
// Ctrl/Cmd+K): the part that listens takes it at once, else the next one to listen.
export interface FocusRequest {
  request: () => void;
  // Returns the way to stop listening.
  listen: (take: () => void) => () => void;
}

export function createFocusRequest(): FocusRequest {
  let taker: (() => void) | null = null;
  let pending = false;
  return {
    request: () => {
      if (taker) taker();
      else pending = true;
    },
    listen: (take) => {
      taker = take;
      if (pending) {
        pending = false;
        take();
      }
      return () => {
        if (taker === take) taker = null;
      };
    },
  };
}
