// The game's sound in the browser: the page has the game's audio context once the game runs; held
// (suspended) as a phone's browser holds a page's sound until a gesture, it runs after the first
// touch, which the page answers by resuming it; and no audio error reaches the console on the way.
// Headless Chromium lets any page play without a gesture whatever its autoplay policy, so the
// check suspends the context itself to stand for the browser's hold.
//
//   await checkAudio(browser, url)   // throws with the reason when a check fails
import {waitForState} from "./game_page.mjs";

const kPhone = {width: 390, height: 844};
// Console lines about sound: emscripten's OpenAL, Web Audio and the game's own "no sound".
const kAudioLine = /audio|openal|\bAL\b|no sound/i;

async function audioState(page, expected, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    let state = await page.evaluate(() => window.tuft.audio());
    while (state !== expected && Date.now() < deadline) {
        await page.waitForTimeout(50);
        state = await page.evaluate(() => window.tuft.audio());
    }
    return state;
}

export async function checkAudio(browser, url) {
    const context = await browser.newContext({
        viewport: kPhone,
        deviceScaleFactor: 2,
        hasTouch: true,
        isMobile: true,
    });
    const lines = [];
    try {
        const page = await context.newPage();
        page.on("console", (message) => lines.push({type: message.type(), text: message.text()}));
        page.on("pageerror", (error) => lines.push({type: "error", text: error.message}));
        await page.goto(url);
        await waitForState(page, (s) => s.frame >= 1, "no frame was drawn", 60000);
        const started = await page.evaluate(() => window.tuft.audio());
        if (started === "none" || started === "closed") {
            throw new Error(`the running game's audio context is ${started}`);
        }
        if (started === "running") {
            await page.evaluate(() => Promise.all(window.Module.tuftAudioContexts().map((c) => c.suspend())));
        }
        const held = await audioState(page, "suspended", 2000);
        if (held !== "suspended") {
            throw new Error(`the audio context could not be held before the first touch (${held})`);
        }
        // A tap above the playing screen's buttons, on the reference picture: it starts nothing.
        await page.touchscreen.tap(kPhone.width / 2, 40);
        const after = await audioState(page, "running", 5000);
        if (after !== "running") {
            throw new Error(`the audio context is ${after} after the first touch`);
        }
        // A moment of the game heard, then the console is read.
        await page.waitForTimeout(500);
        const bad = lines.filter((line) => line.type === "error" ||
                                           (line.type === "warning" && kAudioLine.test(line.text)));
        if (bad.length > 0) {
            throw new Error("the console shows: " + bad.map((line) => `${line.type}: ${line.text}`).join(" | "));
        }
        return {started, held, after};
    } finally {
        await context.close();
    }
}
