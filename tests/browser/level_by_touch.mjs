// A level played by touch from its felt step to its win screen, the way a player plays it,
// without a key: a quick tap on the level's colour and a finger dragged across the pad felt the
// letter until the felt step advances, a finger swept over the grass trims it until the trim step
// advances, the level's eyes and mouth are quickly tapped and validated, each piece is dragged
// straight from its disc onto the creature, and the win screen shows the winning creature, the
// level stored as done.
// Used by browser_test.mjs, online and offline; each part is one of its checks, named after
// `prefix`.
import {dragAlong, quickTapAt, sweepByTouch, waitForState, waitForSteadyTarget} from "./game_page.mjs";

const kLevelKeyItem = "tuft.prefs.CurrentLevel";
// Releases of one piece before it counts as not dropping (a release the game judges in a frame
// without a physics step is not taken, and is tried again).
const kMaxDropTries = 4;

// The page shows the first level's felt step. Resolves to {feltFrames: the C++ frame times of
// the felt step as played}.
export async function playLevelByTouch({page, cdp, check, expect, prefix = ""}) {
    const played = {feltFrames: []};
    await check(prefix + "a tap on the level's colour, then a finger dragged across the pad felts until " +
                "the felt step advances", async () => {
        const before = await waitForState(page, (s) => s.step === 0 && s.gameState === "Playing" &&
                                                       s.pad !== null,
                                          "the game scene did not reach its felt step", 60000);
        expect(before.progress === 0, `the felt step starts at progress ${before.progress}`);
        const colour = await waitForSteadyTarget(page, (s) => s.targets.colour,
                                                 "the level's colour is not in the colour row");
        await quickTapAt(page, cdp, colour.point);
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
        played.feltFrames = [...seen.values()].map((frame) => frame.frameTimeMs);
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

    await check(prefix + "a finger swept over the grass trims it until the trim step advances", async () => {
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
        await check(prefix + `the level's ${name} tapped in the row and validated`, async () => {
            const item = await waitForSteadyTarget(
                page, (s) => (s.step === step ? pick(s) : null),
                `the level's ${name} not in the row in step ${step}`);
            await quickTapAt(page, cdp, item.point);
            const validate = await waitForSteadyTarget(
                page, (s) => (s.step === step ? s.targets.validate : null),
                `no validate button in step ${step}`);
            await quickTapAt(page, cdp, validate.point);
            await waitForState(page, (s) => s.step === step + 1,
                               `validating did not advance step ${step}`, 10000);
        });
    }

    await check(prefix + "each piece is dragged straight from its disc onto the creature, and the win screen " +
                "shows the winning creature", async () => {
        let {state} = await waitForSteadyTarget(
            page, (s) => (s.step === 4 && s.targets.pieces.length > 0 ? s.targets.pieces[0] : null),
            "no piece in the pieces row in step 4");
        let dropped = 0;
        while (state.targets.pieces.length > 0) {
            const left = state.targets.pieces.length;
            const piece = state.targets.pieces[0];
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
    return played;
}
