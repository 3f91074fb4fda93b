import { createRoot } from 'react-dom/client';
import { createLiveStore } from '../../src/shared/liveStore';
import { PhonePage } from './PhonePage';
import './phone.css';

const root = document.getElementById('root');
if (!root) throw new Error('missing #root');

createRoot(root).render(<PhonePage store={createLiveStore()} />);

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('./sw.js').catch(() => {});
  });
}
