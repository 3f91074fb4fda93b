// Offline shell of the phone stage page: network first, and a copy of each good
// answer of the page's own files kept for when the network is gone.
const CACHE = 'cr-stage-shell-v1';
const CACHEABLE = ['text/html', 'text/css', 'application/javascript', 'text/javascript', 'application/json', 'application/manifest+json', 'image/', 'font/'];
const BYPASS = ['/ws', '/media', '/api'];

self.addEventListener('install', () => {
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

function cacheable(response) {
  if (response.status < 200 || response.status > 299) return false;
  if (response.type !== 'basic' && response.type !== 'cors') return false;
  const type = response.headers.get('content-type') || '';
  return CACHEABLE.some((prefix) => type.startsWith(prefix));
}

async function networkFirst(request) {
  try {
    const response = await fetch(request);
    if (cacheable(response)) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy)).catch(() => {});
    }
    return response;
  } catch (err) {
    const cache = await caches.open(CACHE);
    const hit = (await cache.match(request)) || (await cache.match(new URL('./index.html', self.location.href).href)) ||
      (await cache.match(new URL('./', self.location.href).href));
    if (hit) return hit;
    throw new Error('offline and no cached shell');
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (BYPASS.some((p) => url.pathname.startsWith(p))) return;
  event.respondWith(networkFirst(request));
});
