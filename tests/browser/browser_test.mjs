// The browser game end to end in headless Chromium (software WebGL 2) on a phone-sized touch
// screen, a level played by touch the way a player plays it, without a key: the first frame is
// drawn, the pad's wool is a soft fleece (fleece_check.mjs), a tap on the level's colour and a
// finger dragged across the pad felt the letter until the felt step advances, a finger swept over
// the grass trims it until the trim step advances, the level's eyes and mouth are tapped and
// validated, each piece is dragged from its row onto the creature, the win screen shows the winning
// creature, its button starts the next level, and a reload keeps it from the page's saves; ?scene=N
// opens a scene of the build list (and refuses one it lacks); the sound runs after the first touch
// (audio_check.mjs); on a desktop-sized screen without touch, the game is a portrait column that
// the mouse felts; the menu flow, opened by ?scene=N, is tapped through its first two steps
// (menu_flow_check.mjs); the first frame comes after a light, cached download
// (bench/results/browser_download.json); ?timed-run plays the timed frame run, the frames the
// native render benchmark times, on the same 540 x 960 drawing buffer. Records that run's C++
// frame time beside the native one (and the frame times of the felt step as played above) and the
// module's compressed size in bench/results/browser.json.
// As an app (app_check.mjs): Chromium reports no installability error; the screen is kept on
// while the level is played and let go on the win screen, whose success haptic reaches
// navigator.vibrate; the back gesture leaves a demo scene for the game; a first visit keeps the
// whole build, and with the network gone the reloaded page starts a level that is played by touch
// with the haptics switched off by their button, reaching no vibration; a new build served at the
// same address is offered as a reload and, tapped, replaces the old build's cache. The offline
// cache's size goes into bench/results/browser.json too.
//
//   node browser_test.mjs [--site DIR] [--results FILE] [--native FILE] [--screenshots DIR]
//
// --screenshots saves the offline play, its win and the reload offer as PNG files in DIR.
//
// The checks run in order, each needing the one before; the first failure stops the run with one
// "browser: FAILED ..." line and a non-zero exit. The last line counts the checks.
import {chromium} from "playwright-core";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";

import {startStaticServer} from "../../scripts/static-server.mjs";
import {kAimCompressedWasmBytes, nativeFrameTime, ratioToNative, summarise, summariseTimedRun,
        wasmSizes, writeReport} from "./bench_report.mjs";
import {checkInstallable, checkOfflinePlay, checkUpdateOffer, grantWakeLock, kPhone,
        kRecordVibrations, kSuccessPattern, vibrations} from "./app_check.mjs";
import {checkAudio} from "./audio_check.mjs";
import {checkDownload} from "./download_report.mjs";
import {checkFleece} from "./fleece_check.mjs";
import {canvasColours, tapAt, waitForState, waitForSteadyTarget} from "./game_page.mjs";
import {playLevelByTouch} from "./level_by_touch.mjs";
import {checkMenuFlowByTouch} from "./menu_flow_check.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const {values: options} = parseArgs({options: {
    site: {type: "string", default: path.join(root, "build/web/site")},
    results: {type: "string", default: path.join(root, "bench/results/browser.json")},
    native: {type: "string", default: path.join(root, "bench/results/bench_render.json")},
    screenshots: {type: "string"},
}});

const kViewport = kPhone.viewport;
const kDesktop = {width: 1280, height: 800};
const kLaunch = {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
};
const kPixelRatio = kPhone.deviceScaleFactor;
// At kPixelRatio, the native timed run's 540 x 960 drawing buffer.
const kTimedRunViewport = {width: 270, height: 480};

const started = Date.now();
const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
const consoleLines = [];
let passed = 0;

async function check(name, body) {
    const begun = Date.now();
    try {
        await body();
    } catch (error) {
        const tail = consoleLines.slice(-15);
        if (tail.length > 0) {
            console.error("browser: the page's last console lines:\n  " + tail.join("\n  "));
        }
        console.error(`browser: FAILED ${name}: ${error.message}`);
        throw error;
    }
    ++passed;
    console.log(`browser: ok ${name} (${((Date.now() - begun) / 1000).toFixed(1)} s)`);
}

function expect(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

const checks = 29;
let failed = false;
let feltFrames = [];
let offlineCache = null;
let timedRun = null;
let server = null;
let browser = null;
// Whether the page's clock was precise to microseconds (see scripts/static-server.mjs).
let isolated = false;
try {
    await check("the site is served and Chromium starts", async () => {
        server = await startStaticServer(options.site);
        browser = await chromium.launch(kLaunch);
    });
    await check("?timed-run plays the timed frame run on the native benchmark's screen",
                async () => {
        const timing = await browser.newContext({viewport: kTimedRunViewport,
                                                 deviceScaleFactor: kPixelRatio, hasTouch: true,
                                                 isMobile: true});
        const runPage = await timing.newPage();
        runPage.on("console", (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
        await runPage.goto(server.url + "?timed-run");
        // Polled, not on animation frames, which would slow the frames being timed.
        await runPage.waitForFunction(() => window.tuft && (window.tuft.error() !== null ||
                                                            window.tuft.timedRun() !== null),
                                      null, {timeout: 240000, polling: 500});
        const error = await runPage.evaluate(() => window.tuft.error());
        expect(error === null, `the timed run could not start: ${error}`);
        const run = await runPage.evaluate(() => window.tuft.timedRun());
        expect(run.frameTimesMs.length > 0 && run.frameTimesMs.every((ms) => ms >= 0) &&
                   run.drawTimesMs.length === run.frameTimesMs.length &&
                   run.drawTimesMs.every((ms, i) => ms > 0 && ms <= run.frameTimesMs[i]),
               `the timed run reported ${run.frameTimesMs.length} frame(s) and ` +
                   `${run.drawTimesMs.length} draw(s) within them`);
        expect(run.screen.width === kTimedRunViewport.width * kPixelRatio &&
                   run.screen.height === kTimedRunViewport.height * kPixelRatio,
               `the timed run drew on ${run.screen.width}x${run.screen.height}`);
        const state = await runPage.evaluate(() => window.tuft.state());
        expect(state.step === 0 && state.pad !== null && state.progress > 0,
               `the timed run did not felt the pad (${JSON.stringify({step: state.step,
                                                                       progress: state.progress})})`);
        timedRun = run;
        await timing.close();
    });

    const context = await browser.newContext(kPhone);
    await context.addInitScript(kRecordVibrations);
    const page = await context.newPage();
    page.on("console", (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => consoleLines.push(`page error: ${error.message}`));
    const cdp = await context.newCDPSession(page);
    const wakeLockGranted = await grantWakeLock(cdp, server.url);

    await check("the first frame is drawn", async () => {
        await page.goto(server.url);
        const state = await waitForState(page, (s) => s.frame >= 1, "no frame was drawn", 60000);
        expect(state.storedLevel === 0, `a fresh page starts at stored level ${state.storedLevel}`);
        const canvas = await page.evaluate(() => {
            const c = document.getElementById("canvas");
            return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight};
        });
        expect(canvas.cssWidth === kViewport.width && canvas.cssHeight === kViewport.height,
               `the canvas is ${canvas.cssWidth}x${canvas.cssHeight} CSS pixels, not the screen`);
        expect(canvas.width === kViewport.width * kPixelRatio &&
                   canvas.height === kViewport.height * kPixelRatio,
               `the canvas draws ${canvas.width}x${canvas.height} pixels, not one per device pixel`);
        const covered = await page.evaluate(() => !document.getElementById("status").hidden);
        expect(!covered, "the loading notice still covers the canvas after the first frame");
        isolated = await page.evaluate(() => window.crossOriginIsolated === true);
        const shown = await canvasColours(page);
        expect(shown.colours > 1, `the canvas shows ${shown.colours} colour(s): nothing was drawn`);
    });

    await check("the pad's wool is a soft fleece, neither a maze of straight streaks nor flat",
                async () => {
        // The pad's box still for a few frames: the scene has come in and stopped moving.
        const {state} = await waitForSteadyTarget(
            page, (s) => (s.step === 0 && s.pad !== null ? {x: s.pad.left, y: s.pad.top} : null),
            "the game scene shows no pad");
        const fleece = await checkFleece(page, state.pad);
        console.log(`browser: fleece streakiness ${fleece.streakiness.toFixed(3)}, contrast ` +
                    `${fleece.contrast.toFixed(2)} over ${fleece.patches} patches`);
    });

    await checkInstallable({chromium, launch: kLaunch, url: server.url, check, expect});

    await check("the screen is kept on while the level is played", async () => {
        await waitForState(page, (s) => s.gameState === "Playing", "the level is not played");
        // The page asks on the frame the state shows; the browser answers a moment later.
        await page.waitForFunction(() => window.tuft.wakeLock().wanted, null, {timeout: 5000})
            .catch(() => expect(false, "the game does not ask to keep the screen on"));
        if (wakeLockGranted) {
            await page.waitForFunction(() => window.tuft.wakeLock().held, null, {timeout: 5000})
                .catch(() => expect(false, "the screen wake lock was granted but is not held"));
        }
        console.log(`browser: wake lock ${JSON.stringify(await page.evaluate(
            () => window.tuft.wakeLock()))}${wakeLockGranted ? "" : " (not granted here)"}`);
    });

    ({feltFrames} = await playLevelByTouch({page, cdp, check, expect}));

    await check("the win screen lets the screen sleep, and its haptic reaches navigator.vibrate",
                async () => {
        await page.waitForFunction(() => !window.tuft.wakeLock().wanted &&
                                          !window.tuft.wakeLock().held, null, {timeout: 5000})
            .catch(() => expect(false, "the wake lock is still asked for on the win screen"));
        const calls = await vibrations(page);
        expect(calls.some((c) => JSON.stringify(c) === JSON.stringify(kSuccessPattern)),
               `the win's haptic did not reach navigator.vibrate: ${JSON.stringify(calls)}`);
    });

    await check("the win screen's button starts the next level", async () => {
        const next = await waitForSteadyTarget(page, (s) => s.targets.next, "no win screen button");
        await tapAt(page, cdp, next.point);
        const state = await waitForState(page, (s) => s.gameState === "Playing" && s.step === 0,
                                         "the next level did not start", 30000);
        expect(state.storedLevel === 1, `the next level is stored level ${state.storedLevel}`);
    });

    await check("a reload starts the next level from the page's saves", async () => {
        await page.reload();
        const state = await waitForState(page, (s) => s.step !== null && s.frame >= 1,
                                         "the reloaded page did not reach the game scene", 60000);
        expect(state.storedLevel === 1 && state.step === 0 && state.gameState === "Playing",
               `the reloaded game is at stored level ${state.storedLevel}, step ${state.step}, ` +
                   `state ${state.gameState}`);
    });

    await check("?scene=N opens that scene of the build list and refuses one it lacks", async () => {
        const demo = await context.newPage();
        await demo.goto(server.url + "?scene=2");
        const state = await waitForState(demo, (s) => s.frame >= 1 && s.step === 0,
                                         "?scene=2 did not open the cutting demo", 60000);
        expect(state.pad === null, "the cutting demo shows the game's felted pad");
        await demo.goto(server.url + "?scene=99");
        const refused = await demo.waitForFunction(() => window.tuft.error(), null,
                                                   {timeout: 60000});
        const reason = await refused.jsonValue();
        expect(reason.includes("not in the build list"), `?scene=99 failed with: ${reason}`);
        await demo.close();
    });

    await check("the back gesture leaves a demo scene for the game", async () => {
        const demo = await context.newPage();
        await demo.goto(server.url + "?scene=2");
        await waitForState(demo, (s) => s.frame >= 1 && s.pad === null,
                           "?scene=2 did not open the cutting demo", 60000);
        // Going back loads the game as a new document: the demo's marks are gone from it.
        await demo.evaluate(() => {
            window.tuftDemoPage = true;
        });
        await demo.goBack();
        const deadline = Date.now() + 60000;
        let state = null;
        while (state === null) {
            state = await demo.evaluate(() => (!window.tuftDemoPage && window.tuft &&
                                               window.tuft.state() && window.tuft.state().pad
                                                   ? window.tuft.state()
                                                   : null))
                        .catch(() => null); // the document changed under the question
            expect(state !== null || Date.now() < deadline,
                   "going back from the demo did not open the game within 60 s");
            await demo.waitForTimeout(100);
        }
        expect(!demo.url().includes("scene="), `going back left the page at ${demo.url()}`);
        expect(state.gameState === "Playing", `the game after the demo is ${state.gameState}`);
        await demo.close();
    });

    offlineCache = await checkOfflinePlay({browser, url: server.url, check, expect,
                                           screenshots: options.screenshots});
    await checkUpdateOffer({browser, site: options.site, root, check, expect,
                            screenshots: options.screenshots});

    await check("the sound runs after the first touch, with no audio error", async () => {
        const audio = await checkAudio(browser, server.url);
        console.log(`browser: audio ${audio.started} at the start, ${audio.held} until the first ` +
                    `touch, ${audio.after} after it`);
    });

    await check("on a wide screen the game is a portrait column, felted with the mouse", async () => {
        const desktop = await browser.newContext({viewport: kDesktop, deviceScaleFactor: 1});
        const mousePage = await desktop.newPage();
        await mousePage.goto(server.url);
        const start = await waitForState(mousePage, (s) => s.step === 0 && s.pad !== null,
                                         "the game scene did not reach its felt step", 60000);
        const column = await mousePage.evaluate(() => {
            const rect = document.getElementById("canvas").getBoundingClientRect();
            return {left: rect.left, width: rect.width, height: rect.height};
        });
        expect(column.height === kDesktop.height && column.width < column.height &&
                   Math.abs(column.left * 2 + column.width - kDesktop.width) <= 1,
               `the canvas is not a centred portrait column: ${JSON.stringify(column)}`);
        const pad = start.pad;
        expect(pad.left >= column.left && pad.left + pad.width <= column.left + column.width + 1,
               `the pad ${JSON.stringify(pad)} lies outside the canvas`);
        const y = pad.top + pad.height * 0.6;
        await mousePage.mouse.move(pad.left + pad.width * 0.2, y);
        await mousePage.mouse.down();
        await mousePage.mouse.move(pad.left + pad.width * 0.8, y, {steps: 40});
        await mousePage.mouse.up();
        const felted = await waitForState(mousePage, (s) => s.progress > 0,
                                          "a mouse drag across the pad felted nothing", 10000);
        expect(felted.step === 0, `one mouse drag passed the felt step (step ${felted.step})`);
        await desktop.close();
    });

    await checkMenuFlowByTouch({check, expect, context, url: server.url, root});

    await check("the first frame comes after a light, cached download with real progress",
                () => checkDownload(browser, server.url, options.site, root));
} catch {
    failed = true;
} finally {
    const version = browser ? browser.version() : "";
    await browser?.close();
    await server?.close();
    if (!failed) {
        await report(version, isolated);
    }
    console.log(`browser: ran for ${seconds()} s`);
    const skipped = checks - passed - (failed ? 1 : 0);
    console.log(`browser: ${passed} passed, ${failed ? 1 : 0} failed` +
                (skipped > 0 ? `, ${skipped} skipped` : ""));
    process.exitCode = failed ? 1 : 0;
}

async function report(version, isolated) {
    const browserTime = timedRun && summariseTimedRun(timedRun);
    const native = await nativeFrameTime(options.native, root);
    const wasm = await wasmSizes(path.join(options.site, "tuft.wasm"));
    const overNative = ratioToNative(browserTime, native);
    await writeReport(options.results, {
        date: new Date().toISOString(),
        browser: {
            engine: `Chromium ${version}, headless, SwiftShader WebGL 2`,
            crossOriginIsolated: isolated,
            what: "the timed frame run's C++ time of one engine frame (update and draw calls; " +
                  "the browser's GPU process draws after); draw is the renderer's part, update " +
                  "the rest",
            cppFrameMs: browserTime,
            feltStepByTouch: {
                what: "C++ time of the frames of the felt step played by touch above, on " +
                      `${kViewport.width}x${kViewport.height} CSS pixels at ${kPixelRatio}x; ` +
                      "not the native run's frames",
                frameTimeMs: summarise(feltFrames),
            },
        },
        native,
        browserOverNative: overNative,
        wasm: {...wasm, aimCompressedAtMost: kAimCompressedWasmBytes},
        offlineCache: offlineCache && {what: "the service worker's cache after a first visit: " +
                                             "every file of the build, as the page reads them",
                                       files: offlineCache.files, bytes: offlineCache.bytes},
        testSeconds: Number(seconds()),
    });
    const mb = (bytes) => (bytes / 1024 / 1024).toFixed(2) + " MB";
    const ms = (value) => `${value.toFixed(3)} ms`;
    const times = (t) => `${ms(t.median)} median, ${ms(t.mean)} mean`;
    const ratio = (r) => `${r.median.toFixed(2)}x median, ${r.mean.toFixed(2)}x mean`;
    console.log(`browser: timed run over ${browserTime.frames} frames: frame ` +
                `${times(browserTime.frame)} (update ${times(browserTime.update)}, draw ` +
                `${times(browserTime.draw)})`);
    console.log(native.cppFrameMs
                    ? `browser: native frame ${times(native.cppFrameMs.frame)} (update ` +
                          `${times(native.cppFrameMs.update)}, draw ` +
                          `${times(native.cppFrameMs.draw)}); browser over native: frame ` +
                          `${ratio(overNative.frame)}, update ${ratio(overNative.update)}, draw ` +
                          `${ratio(overNative.draw)}` +
                          (overNative.sameScreen ? "" : "; NOT on the same screen")
                    : `browser: native: ${native.note}`);
    if (offlineCache) {
        console.log(`browser: offline cache ${offlineCache.files} files, ` +
                    `${mb(offlineCache.bytes)}`);
    }
    console.log(`browser: tuft.wasm ${mb(wasm.bytes)}, gzip -9 ${mb(wasm.gzip9)}, brotli ` +
                `${mb(wasm.brotli)}; wrote ${path.relative(process.cwd(), options.results)}`);
}
