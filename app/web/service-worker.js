// Keeps the game in the browser's cache so that it starts offline after the
// first visit. The build writes the game's files (not the level editor's,
// which is opened online) and a version made from the site's contents in
// place of the two markers below; a new version replaces the old cache when
// the page takes it (app/web/page.js: at the next start, or at once on the
// start panel), never under a running game, whose files must all come from
// one version.
'use strict';
const CACHE = 'popshot-@SITE_VERSION@';
const FILES = [@SITE_FILES@];

self.addEventListener('install', (event) => {
  // Every file is checked with the server, so that a browser cache that
  // keeps files for a while never slips an old one into the new version;
  // a file the page has just downloaded comes back as "not modified".
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

// A new version waits until the page asks for it; the very first one has
// nothing to wait for and starts on its own.
self.addEventListener('message', (event) => {
  if (event.data === 'take-update') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('popshot-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The level editor's pages and judges: their program is never kept, so the
// files they share with the game (the content package above all) come from
// the server too, to match it; the kept copy answers them only offline.
function askedByTheEditor(event) {
  if (!event.clientId) return Promise.resolve(false);
  return self.clients.get(event.clientId)
    .then((client) => Boolean(client) && /^editor/.test(new URL(client.url).pathname.split('/').pop()));
}

// The address's query only chooses how the game runs, so every page
// request is answered by the cached index.html.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(Promise.all([caches.open(CACHE), askedByTheEditor(event)]).then(([cache, editor]) => {
    const kept = () => cache.match(event.request, { ignoreSearch: true });
    if (editor) return fetch(event.request).catch(() => kept().then((hit) => hit || Response.error()));
    return kept().then((hit) => hit || fetch(event.request));
  }));
});
