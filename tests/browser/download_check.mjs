// What the page downloads before its first frame of the level, as the network saw it (through
// the DevTools protocol): the compressed bytes of every response finished by the time the first
// frame showing the level's pad was seen (so the first level's mesh buffers count, and whatever
// else had arrived by then), the loading bar's values on the way, and the bytes of a reload
// served from the cache.
// Used by browser_test.mjs and, on its own, by download_test.mjs (to compare two builds).
import {waitForState} from "./game_page.mjs";

export const kAimFirstFrameBytes = 2 * 1024 * 1024;

// The first load goes through a phone's connection (10 Mbit/s, 40 ms round trip), as a player's
// would: over loopback the whole download can arrive in one or two reads, and the loading bar
// would have nothing to show between empty and full.
const kPhoneNetwork = {offline: false, latency: 40, downloadThroughput: (10 * 1000 * 1000) / 8,
                       uploadThroughput: (5 * 1000 * 1000) / 8};

// Watches the loading bar from the page's first script on.
const kWatchProgress = () => {
    window.__tuftProgress = [];
    new MutationObserver(() => {
        const bar = document.getElementById("status-progress");
        if (bar && bar.hasAttribute("value")) {
            window.__tuftProgress.push(Number(bar.getAttribute("value")));
        }
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ["value"]});
};

// Loads `url` in a fresh page of `context` (or reloads `page`) and counts until the first frame.
async function countUntilFirstFrame(context, url, page = null) {
    const fresh = page === null;
    page = page || await context.newPage();
    if (fresh) {
        await page.addInitScript(kWatchProgress);
    }
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    if (fresh) {
        await cdp.send("Network.emulateNetworkConditions", kPhoneNetwork);
    }
    const responses = new Map();
    cdp.on("Network.responseReceived", ({requestId, response}) => {
        responses.set(requestId, {
            url: response.url.split("/").slice(3).join("/") || "index.html",
            status: response.status,
            encoding: (response.headers["content-encoding"] || response.headers["Content-Encoding"] ||
                       null),
            bytes: 0,
            done: false,
        });
    });
    cdp.on("Network.loadingFinished", ({requestId, encodedDataLength}) => {
        const entry = responses.get(requestId);
        if (entry) {
            entry.bytes = encodedDataLength;
            entry.done = true;
        }
    });
    const begun = Date.now();
    if (fresh) {
        await page.goto(url);
    } else {
        await page.reload();
    }
    // The first frame that shows the level (its felted pad), not just the boot scene's.
    await waitForState(page, (s) => s.pad !== null, "no frame showed the level", 60000);
    const seconds = (Date.now() - begun) / 1000;
    const finished = [...responses.values()].filter((r) => r.done);
    await cdp.detach();
    return {
        page,
        seconds,
        bytes: finished.reduce((sum, r) => sum + r.bytes, 0),
        files: finished.map((r) => ({url: r.url, status: r.status, encoding: r.encoding,
                                     bytes: r.bytes})),
        progress: await page.evaluate(() => window.__tuftProgress || []),
    };
}

// The first load and a reload of the site at `url`, in a context of its own.
export async function measureDownload(browser, url) {
    const context = await browser.newContext({viewport: {width: 390, height: 844},
                                              deviceScaleFactor: 2, hasTouch: true,
                                              isMobile: true});
    try {
        const first = await countUntilFirstFrame(context, url);
        const again = await countUntilFirstFrame(context, url, first.page);
        return {
            firstFrameBytes: first.bytes,
            firstFrameSeconds: first.seconds,
            files: first.files,
            progress: first.progress,
            reloadBytes: again.bytes,
            reloadStatuses: again.files.map((f) => `${f.url} ${f.status}`),
        };
    } finally {
        await context.close();
    }
}

// Throws unless the download is light, its bar shows real progress and a reload is cached.
export function expectLightDownload(download) {
    const mb = (n) => (n / 1024 / 1024).toFixed(2) + " MB";
    if (download.firstFrameBytes > kAimFirstFrameBytes) {
        throw new Error(`the first frame came after ${mb(download.firstFrameBytes)}, more than ` +
                        `${mb(kAimFirstFrameBytes)}`);
    }
    const large = download.files.filter((f) => f.bytes > 64 * 1024 && !f.encoding);
    if (large.length > 0) {
        throw new Error(`sent uncompressed: ${large.map((f) => f.url).join(", ")}`);
    }
    const steps = download.progress.filter((v) => v > 0 && v < 1);
    const rising = download.progress.every((v, i, all) => i === 0 || v >= all[i - 1]);
    if (new Set(steps).size < 3 || !rising || download.progress.at(-1) !== 1) {
        throw new Error(`the loading bar did not follow the download: ` +
                        JSON.stringify(download.progress.map((v) => Number(v.toFixed(3)))));
    }
    if (download.reloadBytes > download.firstFrameBytes / 10) {
        throw new Error(`a reload fetched ${mb(download.reloadBytes)} again: nothing was cached`);
    }
}
