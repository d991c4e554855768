// Glimmerly's service worker: once a visit has fetched the whole build, the next visit needs
// nothing from the network, and the game plays with none. Files with a hash in their name never
// change, so they come from the cache; the page itself is asked of the network first (a
// revalidation, nothing downloaded when it is unchanged) and comes from the cache offline.
// publish.js writes the build's version and files into this file.
'use strict';

const VERSION = /*VERSION*/'';
const FILES = /*FILES*/[];
// The packs of each picture set: the page names its set when it registers the worker.
const SETS = /*SETS*/{};
const SET = new URL(self.location).searchParams.get('set');
const CACHE = 'glimmerly-' + VERSION;

// The whole build (with the page's picture set) into this version's cache. The page registers the worker only once it has
// fetched everything itself, so these come from the browser's HTTP cache, not the network again.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.concat(SETS[SET] || []))).then(() => self.skipWaiting()));
});

// Earlier versions' caches go; open pages are served by this version from now on.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('glimmerly-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function sameOrigin(request) {
  return new URL(request.url).origin === self.location.origin;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !sameOrigin(request)) return;
  const url = new URL(request.url);
  const fixed = request.mode === 'navigate' || url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ||
      url.pathname.endsWith('/manifest.webmanifest');
  if (fixed) {
    // The network's answer when there is one (and it is kept for offline), else the cached copy.
    const key = request.mode === 'navigate' ? new URL('./', self.location).href : request;
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(key, copy));
      }
      return response;
    }, () => caches.match(key, { ignoreSearch: true }).then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request).then((cached) => cached || fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  })));
});
