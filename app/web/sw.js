// Keeps a copy of one whole build of the game, so it starts without a network. Every file
// but the page itself has its hash in its name, so a copy never goes stale; the page is
// asked of the network first (a new build shows on the next launch after it is served) and
// taken from the copy when the network fails or dawdles. A new build's worker copies its
// files in the background and then drops the older copy. The save is in IndexedDB,
// which none of this touches.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "loose-ends-" + VERSION;
const PATIENCE_MS = 4000;  // a launch waits this long for the network before the copy

self.addEventListener("install", (event) => {
  // The hashed files may come from the browser's HTTP cache (they never change); the page
  // is checked with the server.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
      FILES.map((f) => new Request(f, { cache: f === "./" ? "no-cache" : "default" })))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((n) => n.startsWith("loose-ends-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function pageFromNetwork(request) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("slow network")), PATIENCE_MS);
    fetch(request).then((response) => {
      clearTimeout(timer);
      response.ok ? resolve(response) : reject(new Error("HTTP " + response.status));
    }, (error) => { clearTimeout(timer); reject(error); });
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(pageFromNetwork(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match("./")).then((copy) => copy || fetch(request))));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((copy) => copy || fetch(request)));
});
