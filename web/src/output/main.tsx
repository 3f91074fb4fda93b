import { createRoot } from 'react-dom/client';
import { createLiveStore, mountElement, useLiveSocket, useLiveStore, type LiveStore } from '../shared/globals';
import { OutputView } from '../shared/output/OutputView';
import { useFirstPaintReport } from '../shared/firstPaint';

const root = mountElement();
const store = createLiveStore();

function OutputPage({ store }: { store: LiveStore }) {
  useLiveSocket(store, 'output_main');
  const state = useLiveStore(store, 'state');
  useFirstPaintReport('output', state);
  return <OutputView state={state} />;
}

createRoot(root).render(<OutputPage store={store} />);
