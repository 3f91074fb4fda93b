import { createRoot } from 'react-dom/client';
import { createLiveStore, mountElement, useLiveStore, type LiveStore } from '../shared/globals';
import { connectLive, DESKTOP_LIVE_URL } from '../shared/liveClient';
import { OutputView } from '../shared/output/OutputView';
import { StageReadout } from './StageReadout';
import { useStageLayout } from './useStageLayout';

const root = mountElement();
// Attached before the first render, so that a state arriving meanwhile is in the first frame.
const store = createLiveStore();
connectLive(store, 'stage', DESKTOP_LIVE_URL);

function StagePage({ store }: { store: LiveStore }) {
  const state = useLiveStore(store, 'state');
  const layout = useStageLayout();
  return layout ? <StageReadout state={state} /> : <OutputView state={state} />;
}

createRoot(root).render(<StagePage store={store} />);
