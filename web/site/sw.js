// The service worker: keeps the page, the engine and every chapter page once
// fetched, so that the site opens and works offline after the first visit.
// The build stamps the cache's name, so that a new build replaces the old
// files as one.
'use strict';

const Cache = 'lumo-@BUILD@';
const Shell = [
  './',
  'index.html',
  'app.js',
  'host.js',
  'lumo.wasm.gz',
  'manifest.webmanifest',
  'icon.svg',
  'icon-192.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(Cache)
      .then((cache) => cache.addAll(Shell))
      .then(() => self.skipWaiting()),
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

// A chapter page not yet kept opens offline as the same chapter in the main page.
function offlineChapter(url) {
  const match = /\/([1-3]?[A-Za-z]+)\/(\d+)\/(?:index\.html)?$/.exec(url.pathname);
  if (!match) return null;
  const root = new URL(self.registration.scope);
  return Response.redirect(root.href + '#' + match[1] + '.' + match[2], 302);
}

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
            (error) => (request.mode === 'navigate' && offlineChapter(url)) || Promise.reject(error),
          ),
      ),
    ),
  );
});
