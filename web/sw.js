// The game's service worker: offline play and whole-build updates. The build fills in its name
// and its files (scripts/stamp-site.mjs), so each build is a worker of its own, which:
// - on install, fetches every file of its build (revalidating, so what the page has just
//   downloaded comes from the browser's cache) into a cache named after the build, keeping only
//   bytes whose SHA-256 is the build's own - a server that already holds a newer build fails the
//   install, and the newer worker takes over; what was cached is kept for the next try;
// - waits while an older build runs a page, so a page never gets files of two builds; the page
//   offers "New version: tap to reload" and asks this worker to take over (message "activate");
// - on activation, with its cache complete, removes every other build's cache;
// - answers the site's files from its cache, the network only for what its build does not hold.
// The page registers it after the game's first frame, so none of this slows the first visit.
"use strict";

const kBuild = "@BUILD@";
const kFiles = {/*@FILES@*/};
const kCachePrefix = "tuft-";
const kCache = kCachePrefix + kBuild;
// Parallel downloads while filling the cache: the phone's connection shares them with the game.
const kParallel = 4;
// Headers the cached answers keep: the page is cross-origin isolated (its clock is precise to
// microseconds) only while its document and files carry them.
const kKeptHeaders = ["content-type", "cross-origin-opener-policy", "cross-origin-embedder-policy"];

const scope = new URL(self.registration.scope);

// The site file a request names ("index.html" for the folder itself), or null.
function siteFileOf(url) {
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
        return null;
    }
    let name;
    try {
        name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
    } catch {
        return null;
    }
    if (name === "" || name.endsWith("/")) {
        name += "index.html";
    }
    return Object.prototype.hasOwnProperty.call(kFiles, name) ? name : null;
}

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function cacheOne(cache, name) {
    const key = new URL(name, scope).href;
    if (await cache.match(key)) {
        return;
    }
    const response = await fetch(new Request(key, {cache: "no-cache"}));
    if (!response.ok) {
        throw new Error(`${name}: HTTP ${response.status}`);
    }
    const bytes = await response.arrayBuffer();
    const digest = hex(await crypto.subtle.digest("SHA-256", bytes));
    if (digest !== kFiles[name]) {
        throw new Error(`${name} is not this build's (the server holds another build)`);
    }
    const headers = new Headers();
    for (const header of kKeptHeaders) {
        if (response.headers.has(header)) {
            headers.set(header, response.headers.get(header));
        }
    }
    await cache.put(key, new Response(bytes, {status: 200, headers}));
}

async function fillCache() {
    const cache = await caches.open(kCache);
    const queue = Object.keys(kFiles);
    const worker = async () => {
        while (queue.length > 0) {
            await cacheOne(cache, queue.shift());
        }
    };
    await Promise.all(Array.from({length: kParallel}, worker));
}

self.addEventListener("install", (event) => {
    event.waitUntil(fillCache());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(kCachePrefix) && name !== kCache) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

self.addEventListener("message", (event) => {
    const message = event.data || {};
    if (message.type === "activate") {
        self.skipWaiting();
    } else if (message.type === "build" && event.source) {
        event.source.postMessage({type: "build", build: kBuild});
    }
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") {
        return;
    }
    const name = siteFileOf(new URL(request.url));
    if (name === null) {
        return;
    }
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        const hit = await cache.match(new URL(name, scope).href);
        return hit || fetch(request);
    })());
});
