// The game's offline copy. The first visit over HTTPS installs this worker, which keeps every
// file of this build in a cache of its own; from then on the page (and the home-screen app)
// starts from that cache, network or not. A new build comes with a new worker (its BUILD and
// FILES differ): it fetches the whole new build beside the old one, checking each file against
// its hash, and takes over only when no page of the old build is open any more, so a page
// never mixes files of two builds. The old build's cache goes when the new one takes over.
//
// scripts/web-site writes the two lines below for the build it packs.
const BUILD = 'unpacked';
const FILES = [];  // [path relative to this worker, 'sha256-...' of its bytes]

const CACHE = 'tapland-' + BUILD;
const PREFIX = 'tapland-';

// A file of this build, from the network: first as the browser's HTTP cache has it, and when
// that copy is of another build (its hash differs), fetched again past the HTTP cache.
async function fetchChecked(path, integrity) {
  try {
    const response = await fetch(path, { integrity });
    if (response.ok) return response;
  } catch (e) {
    // a copy of another build, or no network: once more, straight from the server
  }
  const response = await fetch(path, { integrity, cache: 'reload' });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // An install cut short earlier (the network went) kept what it had fetched.
    await Promise.all(FILES.map(async ([path, integrity]) => {
      if (await cache.match(path)) return;
      await cache.put(path, await fetchChecked(path, integrity));
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  })());
});

// The page's own files come from the cache; the page's parameters (?ads=, ?seed=) and the
// folder's own address (the home-screen app may start there) find the same page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const key = url.pathname === scope.pathname ? new URL('index.html', scope).href : url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
