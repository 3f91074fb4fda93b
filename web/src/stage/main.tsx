import { createRoot } from 'react-dom/client';
import { createLiveStore, mountElement, useLiveSocket, useLiveStore, type LiveStore } from '../shared/globals';
import { OutputView } from '../shared/output/OutputView';
import { StageReadout } from './StageReadout';
import { useStageLayout } from './useStageLayout';

const root = mountElement();
const store = createLiveStore();

function StagePage({ store }: { store: LiveStore }) {
  useLiveSocket(store, 'stage');
  const state = useLiveStore(store, 'state');
  const layout = useStageLayout();
  return layout ? <StageReadout state={state} /> : <OutputView state={state} />;
}

createRoot(root).render(<StagePage store={store} />);
