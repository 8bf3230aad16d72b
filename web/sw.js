// The offline copy: every file of the site in one cache named after the build, so a second visit
// starts without the network. scripts/web.sh writes the build's version (a hash of the built files)
// and the list of files into the line below when it makes the site.
'use strict';
const site = {"version": "unbuilt", "files": []};  // written by scripts/web.sh
const cacheName = 'salon-' + site.version;
const scope = new URL('./', self.location).href;
const siteUrls = new Set(site.files.map(function (name) { return new URL(name, scope).href; }));

self.addEventListener('install', function (event) {
  // Each file checked with the server (an unchanged one is not sent again): a new build must not
  // take in files of the last one from the browser's cache. One file missing and the install
  // fails, leaving the old copy in place.
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(site.files.map(function (name) { return new Request(name, {cache: 'no-cache'}); }));
  }));
  // No skipWaiting: a page already running keeps the build it started with until it closes, so
  // its program and its packed files always come from the same build.
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith('salon-') && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const page = new URL('index.html', scope).href;
  const bare = url.origin + url.pathname;
  let key = null;
  if (request.mode === 'navigate' && (bare === scope || bare === page)) {
    // The page with any options in its address is the one page.
    key = page;
  } else if (siteUrls.has(url.href)) {
    key = url.href;
  }
  // Anything else (the online services, test scripts) goes to the network untouched.
  if (key === null) return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(key);
  }).then(function (hit) {
    return hit || fetch(request);
  }));
});
