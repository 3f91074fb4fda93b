import { createRoot } from 'react-dom/client';
import { createLiveStore, mountElement } from '../shared/globals';
import { connectLive, DESKTOP_LIVE_URL } from '../shared/liveClient';
import { pageQueries } from '../shared/query/useQuery';
import { ConfirmProvider } from './confirm';
import { OperatorApp } from './OperatorApp';
import { sendStartupQueries, settledOrAfter } from './startupQueries';
import './operator.css';

// The live channel and the first queries start before React does; the first render
// waits for their answers (at most 300 ms) so that the first frame shows them.
const store = createLiveStore();
connectLive(store, 'control', DESKTOP_LIVE_URL);
const startup = sendStartupQueries(window.api, pageQueries);

settledOrAfter(startup, 300).then(() =>
  createRoot(mountElement()).render(
    <ConfirmProvider>
      <OperatorApp store={store} />
    </ConfirmProvider>,
  ),
);
