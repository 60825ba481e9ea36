// The browser game as an app on a phone: installable (Chromium's own installability errors,
// through the DevTools protocol, and the manifest it parsed), kept whole for offline play by its
// service worker and played offline by touch, replaced as a whole by a newer build with the page's
// reload offer, the screen kept on while a level is played, and the haptics reaching the page's
// vibration call only while the player's toggle is on.
// Used by browser_test.mjs.
import {cp, mkdtemp, readFile, rm, writeFile} from "node:fs/promises";
import {execFileSync} from "node:child_process";
import os from "node:os";
import path from "node:path";

import {startStaticServer} from "../../scripts/static-server.mjs";
import {tapAt, waitForState, waitForSteadyTarget} from "./game_page.mjs";
import {playLevelByTouch} from "./level_by_touch.mjs";

export const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true,
                       isMobile: true};
// What the game's success haptic plays (platform/web/page_vibration.cpp).
const kSuccessPattern = [15, 60, 25];

// Before the page's scripts: every navigator.vibrate call is noted in window.__tuftVibrations
// (and passed on where the browser has the call).
export const kRecordVibrations = () => {
    window.__tuftVibrations = [];
    const own = typeof navigator.vibrate === "function" ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (pattern) => {
        window.__tuftVibrations.push(Array.isArray(pattern) ? [...pattern] : [pattern]);
        return own ? own(pattern) : true;
    };
};

export const vibrations = (page) => page.evaluate(() => window.__tuftVibrations || []);

// Lets the page hold the screen on, as a phone's browser does for a shown page; false where this
// browser has no such permission to grant.
export async function grantWakeLock(cdp, url) {
    try {
        await cdp.send("Browser.grantPermissions",
                       {origin: new URL(url).origin, permissions: ["wakeLockScreen"]});
        return true;
    } catch {
        return false;
    }
}

// Chromium tells an incognito profile (a test's fresh context is one) that it cannot install
// anything, so the check runs in a profile of its own, as a player's browser would.
export async function checkInstallable({chromium, launch, url, check, expect}) {
    await check("installable: no installability error, a standalone portrait app", async () => {
        const profile = await mkdtemp(path.join(os.tmpdir(), "tuft-profile-"));
        const context = await chromium.launchPersistentContext(profile, {...launch, ...kPhone});
        try {
            const page = await context.newPage();
            const cdp = await context.newCDPSession(page);
            await page.goto(url);
            await waitForState(page, (s) => s.frame >= 1, "no frame was drawn", 60000);
            await expectInstallable(page, cdp, expect);
        } finally {
            await context.close();
            await rm(profile, {recursive: true, force: true});
        }
    });
}

async function expectInstallable(page, cdp, expect) {
    // The manifest is fetched when asked for; the errors need it parsed.
    const {url, errors, data} = await cdp.send("Page.getAppManifest");
    expect(errors.length === 0 && data, `the manifest at ${url} did not parse: ` +
                                            JSON.stringify(errors));
    const manifest = JSON.parse(data);
    expect(manifest.display === "standalone" && manifest.orientation === "portrait",
           `the manifest opens it as ${manifest.display}, ${manifest.orientation}`);
    const {installabilityErrors} = await cdp.send("Page.getInstallabilityErrors");
    expect(installabilityErrors.length === 0,
           "Chromium reports installability errors: " + JSON.stringify(installabilityErrors));
    const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose || "any"}`);
    for (const wanted of ["192x192 any", "512x512 any", "192x192 maskable", "512x512 maskable"]) {
        expect(sizes.includes(wanted), `the manifest has no ${wanted} icon: ${sizes.join(", ")}`);
    }
    const meta = await page.evaluate(() => ({
        theme: document.querySelector('meta[name="theme-color"]')?.content,
        touchIcon: document.querySelector('link[rel="apple-touch-icon"]')?.href,
        viewport: document.querySelector('meta[name="viewport"]')?.content,
    }));
    expect(meta.theme === manifest.theme_color && meta.touchIcon &&
               /user-scalable=no/.test(meta.viewport || ""),
           `the page's phone tags: ${JSON.stringify(meta)}`);
    return manifest;
}

// Resolves once a service worker of the page's own build serves the page: its cache is then
// complete (the worker's install fills it, and only a filled cache activates).
export async function waitForOfflineReady(page, message, timeoutMs = 120000) {
    await page.waitForFunction(() => {
        const offline = window.tuft && window.tuft.offline();
        return offline && offline.build !== null && offline.worker === offline.build &&
               navigator.serviceWorker.controller !== null;
    }, null, {timeout: timeoutMs, polling: 250}).catch(async () => {
        const offline = await page.evaluate(() => window.tuft && window.tuft.offline());
        throw new Error(`${message} (${JSON.stringify(offline)})`);
    });
}

// The site's caches as the page sees them: {names, files, bytes} of every cache.
export function offlineCaches(page) {
    return page.evaluate(async () => {
        const names = await caches.keys();
        let files = 0;
        let bytes = 0;
        for (const name of names) {
            const cache = await caches.open(name);
            for (const request of await cache.keys()) {
                const response = await cache.match(request);
                bytes += (await response.arrayBuffer()).byteLength;
                ++files;
            }
        }
        return {names, files, bytes};
    });
}

async function screenshot(page, dir, name) {
    if (dir) {
        await page.screenshot({path: path.join(dir, name)});
    }
}

// A fresh phone loads the game once and keeps it; then with the network gone the page reloads,
// a level starts and is played by touch with the haptics switched off by their button, so the
// win reaches no vibration. Resolves to the offline cache's figures.
export async function checkOfflinePlay({browser, url, check, expect, screenshots}) {
    const context = await browser.newContext(kPhone);
    await context.addInitScript(kRecordVibrations);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    let cache = null;
    try {
        await check("a first visit keeps the whole build for offline play", async () => {
            await page.goto(url);
            await waitForState(page, (s) => s.step === 0 && s.pad !== null,
                               "the game did not reach its felt step", 60000);
            await waitForOfflineReady(page, "no service worker of this build took the page over");
            cache = await offlineCaches(page);
            const listed = await page.evaluate(async () =>
                (await (await fetch("sw.js")).text()).match(/"[^"]+": "[0-9a-f]{64}"/g).length);
            expect(cache.names.length === 1 && cache.files === listed,
                   `the cache holds ${cache.files} of the build's ${listed} files in ` +
                       JSON.stringify(cache.names));
        });
        await check("offline, the reloaded page starts a level and it is played by touch, " +
                    "the haptics switched off", async () => {
            await context.setOffline(true);
            await page.reload();
            await waitForState(page, (s) => s.step === 0 && s.gameState === "Playing" &&
                                            s.pad !== null && s.hapticsOn === true,
                               "the offline page did not reach the level's felt step", 60000);
            // A file the worker does not hold goes to the network, which is not there.
            const reached = await page.evaluate(() => fetch("not-in-the-build.txt")
                                                           .then(() => true, () => false));
            expect(!reached, "the page still reaches the network");
            const toggle = await waitForSteadyTarget(page, (s) => s.targets.haptics,
                                                     "the haptics button is not on screen");
            await tapAt(page, cdp, toggle.point);
            await waitForState(page, (s) => s.hapticsOn === false,
                               "a tap on the haptics button did not switch them off", 5000);
            await screenshot(page, screenshots, "offline-play.png");
        });
        await playLevelByTouch({page, cdp, check, expect, prefix: "offline: "});
        await check("offline, with the haptics off, the win reaches no vibration", async () => {
            const calls = await vibrations(page);
            expect(calls.length === 0, `navigator.vibrate was called: ${JSON.stringify(calls)}`);
            await screenshot(page, screenshots, "offline-win.png");
        });
    } finally {
        await context.close();
    }
    return cache;
}

// A copy of the site served at one address; once the page runs offline-ready on it, the copy
// becomes a new build (a changed page file, stamped afresh) and the page, shown again, finds the
// new worker, offers the reload and on a tap reloads into the new build, its cache the only one.
export async function checkUpdateOffer({browser, site, root, check, expect, screenshots}) {
    const dir = await mkdtemp(path.join(os.tmpdir(), "tuft-site-"));
    const server = {close: async () => {}};
    const context = await browser.newContext(kPhone);
    try {
        await cp(site, dir, {recursive: true});
        Object.assign(server, await startStaticServer(dir));
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        let first = null;
        await check("a new build served at the same address is offered as a reload", async () => {
            await page.goto(server.url);
            await waitForState(page, (s) => s.step === 0 && s.pad !== null,
                               "the game did not reach its felt step", 60000);
            await waitForOfflineReady(page, "no service worker of this build took the page over");
            first = await page.evaluate(() => window.tuft.offline().build);
            // The new build: a page file changed (its precompressed twins would be the old
            // bytes), the site stamped again.
            const css = path.join(dir, "page.css");
            await writeFile(css, (await readFile(css, "utf8")) + "\n/* a newer build */\n");
            await rm(css + ".br", {force: true});
            await rm(css + ".gz", {force: true});
            execFileSync(process.execPath, [path.join(root, "scripts/stamp-site.mjs"), dir,
                                            path.join(root, "web/sw.js")], {stdio: "ignore"});
            await page.reload();
            await waitForState(page, (s) => s.frame >= 1, "the page did not come back", 60000);
            await page.waitForFunction(() => window.tuft.offline().build !== null, null,
                                       {timeout: 10000});
            const still = await page.evaluate(() => window.tuft.offline().build);
            expect(still === first, `the page ran build ${still}, not its cached ${first}, ` +
                                        "before the player asked");
            await page.waitForFunction(() => window.tuft.offline().updateOffered, null,
                                       {timeout: 120000, polling: 250});
            const offer = await page.evaluate(() => {
                const button = document.getElementById("update");
                const rect = button.getBoundingClientRect();
                return {text: button.textContent, x: rect.left + rect.width / 2,
                        y: rect.top + rect.height / 2};
            });
            expect(offer.text === "New version: tap to reload", `the offer says "${offer.text}"`);
            await screenshot(page, screenshots, "update-offer.png");
            // A tap of the finger (the page reloads on it, so no frame is waited for after).
            const reloaded = page.waitForEvent("load", {timeout: 60000});
            for (const type of ["touchStart", "touchEnd"]) {
                await cdp.send("Input.dispatchTouchEvent", {
                    type, touchPoints: type === "touchEnd" ? [] : [{x: offer.x, y: offer.y}]});
            }
            await reloaded;
            await waitForState(page, (s) => s.frame >= 1, "the reloaded page drew no frame", 60000);
            await waitForOfflineReady(page, "the new build's worker does not serve the page");
            const now = await page.evaluate(() => window.tuft.offline());
            expect(now.build !== first && !now.updateOffered,
                   `after the tap the page runs build ${now.build} (was ${first})`);
            const caches = await offlineCaches(page);
            expect(caches.names.length === 1 && caches.names[0].endsWith(now.build),
                   `the caches after the update: ${JSON.stringify(caches.names)}`);
        });
    } finally {
        await context.close();
        await server.close();
        await rm(dir, {recursive: true, force: true});
    }
}

export {kSuccessPattern};
