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
// Each pack's SHA-256 (hex): a pack is kept only when its bytes are the ones published.
const PACKS = /*PACKS*/{};
const SET = new URL(self.location).searchParams.get('set');
const CACHE = 'glimmerly-' + VERSION;
const absolute = (name) => new URL(name, self.location).href;
const packHashes = new Map(Object.entries(PACKS).map(([name, sha256]) => [absolute(name), sha256]));
const known = new Set(FILES.concat(...Object.values(SETS)).map(absolute));

async function isPublished(response, sha256) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('') === sha256;
}

// Keeps `response` for `request` when it is this build's and whole: a pack only with its
// published bytes. Resolves to whether it was kept.
async function keep(cache, request, response) {
  const url = typeof request === 'string' ? absolute(request) : request.url;
  if (response.status !== 200 || !known.has(url)) return false;
  if (packHashes.has(url) && !(await isPublished(response, packHashes.get(url)))) return false;
  await cache.put(request, response);
  return true;
}

// A pack into the cache: from the HTTP cache, else (wrong there) from the network.
async function keepPack(cache, name) {
  for (const mode of ['default', 'reload']) {
    const response = await fetch(name, { cache: mode });
    if (await keep(cache, name, response)) return;
  }
  throw new Error('the pack \'' + name + '\' is not the one published');
}

// The whole build (with the page's picture set) into this version's cache. The page registers the worker only once it has
// fetched everything itself, so these come from the browser's HTTP cache, not the network again.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES).then(() =>
    Promise.all((SETS[SET] || []).map((name) => keepPack(cache, name))))).then(() => self.skipWaiting()));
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
    const copy = response.clone();
    caches.open(CACHE).then((cache) => keep(cache, request, copy));
    return response;
  })));
});
