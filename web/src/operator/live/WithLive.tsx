import type { ReactNode } from 'react';
import { useLiveSelect, type LiveSnapshot, type LiveStore } from '../../shared/liveStore';

const whole = (s: LiveSnapshot) => s;

// Draws what shows the live state from a subscription of its own: a live state
// redraws what is inside and not the window around it (the rail, the editors).
export function WithLive({ store, children }: { store: LiveStore; children: (live: LiveSnapshot) => ReactNode }) {
  return children(useLiveSelect(store, whole));
}
