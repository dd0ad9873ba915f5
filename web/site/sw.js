// The service worker: keeps the page, the engine and every page once
// fetched, so that the site opens and works offline after the first visit.
// The build stamps the cache's name. A new build's worker fills its own
// cache with files the server has confirmed, never with what the browser's
// HTTP cache may still hold of the previous build (no-cache: each is asked
// for again, conditionally, so that a first visit downloads nothing twice); it takes over only once no page of
// the previous build is open (or a page asks it to, then reloads), so that
// no page ever runs one build's script with another's.
'use strict';

const Cache = 'lumo-@BUILD@';
const Shell = [
  './',
  'index.html',
  '404.html',
  'app.js',
  'host.js',
  'lumo.wasm.gz',
  'manifest.webmanifest',
  'icon.svg',
  'icon-192.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(Cache).then((cache) => cache.addAll(Shell.map((name) => new Request(name, { cache: 'no-cache' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== Cache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// A page of the new build's offers to reload with it.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  event.respondWith(
    caches.open(Cache).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then(
        (kept) =>
          kept ||
          fetch(request).then(
            (response) => {
              if (response.ok) cache.put(request, response.clone());
              return response;
            },
            // Offline, a page not kept is the not-found page, which shows
            // a chapter at its own address and reads any other.
            (error) =>
              request.mode === 'navigate'
                ? cache.match('404.html').then((page) => page || Promise.reject(error))
                : Promise.reject(error),
          ),
      ),
    ),
  );
});
