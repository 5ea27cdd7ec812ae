// Keeps a copy of the game so it starts without a network. The network is asked first, so a
// new build is picked up as soon as it is served; the copy answers when there is none.
'use strict';
var CACHE = 'kestrune-v1';
var FILES = ['./', 'index.html', 'kestrune.js', 'kestrune.wasm', 'kestrune.data',
             'fontawesome-webfont.woff2', 'manifest.webmanifest', 'icon.svg',
             'icon-192.png', 'icon-512.png', 'kestrune-music.js', 'kestrune-music.wasm'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
                      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { return cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, {ignoreSearch: true}).then(function (hit) {
      return hit || Response.error();
    });
  }));
});
