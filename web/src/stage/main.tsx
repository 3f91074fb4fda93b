import { createRoot } from 'react-dom/client';
import { createLiveStore, mountElement, useLiveSocket, useLiveStore, type LiveStore } from '../shared/globals';
import { OutputView } from '../shared/output/OutputView';

const root = mountElement();
const store = createLiveStore();

function StagePage({ store }: { store: LiveStore }) {
  useLiveSocket(store, 'stage');
  const state = useLiveStore(store, 'state');
  return <OutputView state={state} />;
}

createRoot(root).render(<StagePage store={store} />);
