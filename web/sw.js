// Keeps the whole game in a cache so it starts offline. The build writes
// the file list and a version drawn from the files' contents; a new version
// replaces the old cache. The program, the art and the font are named by
// their contents, so a page only ever loads the files of its own version.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'skyzupo-' + VERSION;

self.addEventListener('install', function (e) {
  // Past the browser's HTTP cache: a stale copy served with a long max-age
  // must not be kept under the new version's name.
  var fresh = FILES.map(function (f) { return new Request(f, { cache: 'reload' }); });
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(fresh); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  // The last version before this one stays until the next update: a page
  // still loading it when this worker takes over gets its own files.
  e.waitUntil(caches.keys().then(function (keys) {
    var older = keys.filter(function (k) { return k !== CACHE && k.indexOf('skyzupo-') === 0; });
    return Promise.all(older.slice(0, -1).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(e.request, { ignoreSearch: true });
  }).then(function (hit) {
    return hit || caches.match(e.request, { ignoreSearch: true });
  }).then(function (hit) {
    return hit || fetch(e.request);
  }));
});
