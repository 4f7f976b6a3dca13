// Keeps the page's own files, so that it opens and calculates without a connection after the
// first visit. Nothing else is fetched or sent.
"use strict";

const cacheName = "trenquil-2";
const files = ["./", "index.html", "trenquil.css", "page.js", "trenquil.js", "trenquil.wasm",
    "number-formats.json", "clipper-licence.txt", "dxflib-licence.txt"];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
    self.skipWaiting();
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) =>
        Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name)))));
    self.clients.claim();
});

// The page's files from the network when it answers, so that a new build shows at once, and
// from the cache when it does not.
self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || url.origin !== self.location.origin)
        return;
    event.respondWith(fetch(event.request).then((response) => {
        const copy = response.clone();
        caches.open(cacheName).then((cache) => cache.put(event.request, copy));
        return response;
    }).catch(() => caches.match(event.request, { ignoreSearch: true })));
});
