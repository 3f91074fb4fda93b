import { createRoot } from 'react-dom/client';
import { createLiveStore, mountElement, useLiveStore, type LiveStore } from '../shared/globals';
import { connectLive, DESKTOP_LIVE_URL } from '../shared/liveClient';
import { OutputView } from '../shared/output/OutputView';
import { useFirstPaintReport } from '../shared/firstPaint';

const root = mountElement();
// Attached before the first render, so that a state arriving meanwhile is in the first frame.
const store = createLiveStore();
connectLive(store, 'output_main', DESKTOP_LIVE_URL);

function OutputPage({ store }: { store: LiveStore }) {
  const state = useLiveStore(store, 'state');
  useFirstPaintReport('output', state, null);
  return <OutputView state={state} />;
}

createRoot(root).render(<OutputPage store={store} />);
