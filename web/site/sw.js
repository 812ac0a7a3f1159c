// Keeps the exercise for use with no network: its few files, in one cache named
// after their version, served from there. A changed host gives a changed sw.js,
// which the browser notices on a visit; the new files are then kept, the old
// deleted, and the next visit shows them. The page itself knows none of this.
'use strict';

const VERSION = '@VERSION@';
const FILES = [@FILES@];
// Two copies of the exercise on one host (at two paths) keep a cache each.
const PREFIX = 'tolverane ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;
const PAGE = new URL('index.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  // Past the browser's own HTTP cache, so that what is stored is the host's.
  event.waitUntil(caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE)
          .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  // The folder itself is its index.html, however the host names it.
  const url = new URL(request.url);
  url.search = url.hash = '';
  const key = url.href === self.registration.scope ? PAGE : url.href;
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(key))
      .then((stored) => stored || fetch(request)));
});
