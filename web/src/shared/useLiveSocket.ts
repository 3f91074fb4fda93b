import { useEffect } from 'react';
import { connectLive, DESKTOP_LIVE_URL } from './liveClient';
import type { LiveStore } from './liveStore';

// Keeps the page attached to the live channel while the calling component shows.
export function useLiveSocket(store: LiveStore, role: string, url: string = DESKTOP_LIVE_URL): void {
  useEffect(() => connectLive(store, role, url), [store, role, url]);
}
