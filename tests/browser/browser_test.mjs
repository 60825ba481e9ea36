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
//
//   node browser_test.mjs [--site DIR] [--results FILE] [--native FILE]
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
import {checkAudio} from "./audio_check.mjs";
import {checkDownload} from "./download_report.mjs";
import {checkFleece} from "./fleece_check.mjs";
import {canvasColours, dragAlong, sweepByTouch, tapAt, waitForState, waitForSteadyTarget}
    from "./game_page.mjs";
import {checkMenuFlowByTouch} from "./menu_flow_check.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const {values: options} = parseArgs({options: {
    site: {type: "string", default: path.join(root, "build/web/site")},
    results: {type: "string", default: path.join(root, "bench/results/browser.json")},
    native: {type: "string", default: path.join(root, "bench/results/bench_render.json")},
}});

const kViewport = {width: 390, height: 844};
const kDesktop = {width: 1280, height: 800};
const kPixelRatio = 2;
// At kPixelRatio, the native timed run's 540 x 960 drawing buffer.
const kTimedRunViewport = {width: 270, height: 480};
const kLevelKeyItem = "tuft.prefs.CurrentLevel";
// Releases of one piece before it counts as not dropping (a release the game judges in a frame
// without a physics step is not taken, and is tried again).
const kMaxDropTries = 4;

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

const checks = 16;
let failed = false;
let feltFrames = [];
let timedRun = null;
let server = null;
let browser = null;
// Whether the page's clock was precise to microseconds (see scripts/static-server.mjs).
let isolated = false;
try {
    await check("the site is served and Chromium starts", async () => {
        server = await startStaticServer(options.site);
        browser = await chromium.launch({
            executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
            headless: true,
            args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
        });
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

    const context = await browser.newContext({
        viewport: kViewport,
        deviceScaleFactor: kPixelRatio,
        hasTouch: true,
        isMobile: true,
    });
    const page = await context.newPage();
    page.on("console", (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => consoleLines.push(`page error: ${error.message}`));
    const cdp = await context.newCDPSession(page);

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

    await check("a tap on the level's colour, then a finger dragged across the pad felts until " +
                "the felt step advances", async () => {
        const before = await waitForState(page, (s) => s.step === 0 && s.gameState === "Playing" &&
                                                       s.pad !== null,
                                          "the game scene did not reach its felt step", 60000);
        expect(before.progress === 0, `the felt step starts at progress ${before.progress}`);
        const colour = await waitForSteadyTarget(page, (s) => s.targets.colour,
                                                 "the level's colour is not in the colour row");
        await tapAt(page, cdp, colour.point);
        const seen = new Map();
        const keep = async () => {
            for (const frame of await page.evaluate(() => window.tuft.recentFrames())) {
                if (frame.frame > before.frame && frame.step === 0) {
                    seen.set(frame.frame, frame);
                }
            }
        };
        const felted = await sweepByTouch(page, cdp, {done: (s) => s.step !== 0, onRow: keep});
        const passes = felted.passes;
        // A letter finished by the last row still advances a moment later (the progress bar's
        // delay), so that is waited for before calling it failed.
        const state = felted.state.step !== 0 || felted.state.progress < 1
                          ? felted.state
                          : await waitForState(page, (s) => s.step !== 0,
                                               "the felted letter did not advance the step", 5000);
        await keep();
        feltFrames = [...seen.values()].map((frame) => frame.frameTimeMs);
        const progress = Math.max(...[...seen.values()].map((frame) => frame.progress || 0));
        expect(state.step === 1, `after ${passes} pass(es) the step is ${state.step}, progress ` +
                                     `${progress.toFixed(3)}`);
        const view = await page.evaluate(() => ({
            scrollX: window.scrollX,
            scrollY: window.scrollY,
            scale: window.visualViewport ? window.visualViewport.scale : 1,
        }));
        expect(view.scrollX === 0 && view.scrollY === 0 && view.scale === 1,
               `dragging moved the page: ${JSON.stringify(view)}`);
        console.log(`browser: felted in ${passes} pass(es), ${seen.size} frames`);
    });

    await check("a finger swept over the grass trims it until the trim step advances", async () => {
        await waitForState(page, (s) => s.step === 1 && s.targets.trimArea !== null,
                           "the trim step shows no grass", 10000);
        const swept = await sweepByTouch(page, cdp, {area: (s) => s.targets.trimArea,
                                                     done: (s) => s.step !== 1});
        // Trimmed by the last row, the step still advances a moment later.
        const state = swept.state.step !== 1
                          ? swept.state
                          : await waitForState(page, (s) => s.step !== 1,
                                               "the trimmed grass did not advance the step", 5000);
        expect(state.step === 2, `after ${swept.passes} pass(es) the step is ${state.step}`);
        console.log(`browser: trimmed in ${swept.passes} pass(es)`);
    });

    for (const [name, step, pick] of [["eyes are", 2, (s) => s.targets.eye],
                                      ["mouth is", 3, (s) => s.targets.mouth]]) {
        await check(`the level's ${name} tapped in the row and validated`, async () => {
            const item = await waitForSteadyTarget(
                page, (s) => (s.step === step ? pick(s) : null),
                `the level's ${name} not in the row in step ${step}`);
            await tapAt(page, cdp, item.point);
            const validate = await waitForSteadyTarget(
                page, (s) => (s.step === step ? s.targets.validate : null),
                `no validate button in step ${step}`);
            await tapAt(page, cdp, validate.point);
            await waitForState(page, (s) => s.step === step + 1,
                               `validating did not advance step ${step}`, 10000);
        });
    }

    await check("each piece is dragged from its row onto the creature, and the win screen " +
                "shows the winning creature", async () => {
        let {state} = await waitForSteadyTarget(
            page, (s) => (s.step === 4 && s.targets.pieces.length > 0 ? s.targets.pieces[0] : null),
            "no piece in the pieces row in step 4");
        let dropped = 0;
        while (state.targets.pieces.length > 0) {
            const left = state.targets.pieces.length;
            const piece = state.targets.pieces[0];
            await tapAt(page, cdp, piece);
            const creature = (await waitForState(page, (s) => s.targets.creature !== null,
                                                 "the creature is not on screen")).targets.creature;
            let from = piece;
            for (let tries = 1;; ++tries) {
                await dragAlong(page, cdp, from, creature);
                state = await page.evaluate(() => window.tuft.state());
                if (state.targets.pieces.length < left) {
                    break;
                }
                expect(tries < kMaxDropTries, `piece ${dropped} did not drop after ${tries} releases`);
                from = creature;
            }
            ++dropped;
        }
        state = await waitForState(page, (s) => s.gameState === "GameComplete",
                                   "the level did not complete after the last drop", 10000);
        expect(state.targets.winning, "the winning node is hidden after the level's own choices");
        expect(state.storedLevel === 1, `the completed level stored level ${state.storedLevel}`);
        const item = await page.evaluate((name) => window.localStorage.getItem(name), kLevelKeyItem);
        expect(item === "int:1", `local storage holds ${JSON.stringify(item)} for the level`);
        await waitForSteadyTarget(page, (s) => s.targets.next, "the win screen did not come up");
        console.log(`browser: ${dropped} pieces dropped`);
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
    console.log(`browser: tuft.wasm ${mb(wasm.bytes)}, gzip -9 ${mb(wasm.gzip9)}, brotli ` +
                `${mb(wasm.brotli)}; wrote ${path.relative(process.cwd(), options.results)}`);
}
