// The menu flow in the browser, opened by its address (?scene=N, N found in the build list by
// name) on a phone-sized touch screen: its first two steps tapped through by touch - a tap
// anywhere to start, then a colour of the first row and the validate button it reveals - followed
// through the page's state hook (menuStep, the flow's shown entry).
import {readFile} from "node:fs/promises";
import path from "node:path";

import {waitForState} from "./game_page.mjs";

// The layout the menu's canvas is authored for (content/scenes/menu_flow.json).
const kReference = {width: 1080, height: 1920, match: 0.5};
// Canvas units from the bottom centre of the screen: the first row's third item and the
// validate button under it.
const kColourItem = {x: -192, y: 470};
const kValidate = {x: 0, y: 250};

export async function menuFlowIndex(root) {
    const list = JSON.parse(await readFile(path.join(root, "content/build_list.json"), "utf8"));
    const index = list.scenes.findIndex((scene) => scene.name === "Menu flow");
    if (index < 0) {
        throw new Error("the build list has no \"Menu flow\" scene");
    }
    return index;
}

// Where a point given in canvas units from the bottom centre lands on the page, in CSS pixels:
// the canvas scales its units by the screen against the reference resolution, blending the width
// and height ratios in log space (platform/ui/canvas.h).
async function pagePoint(page, units) {
    const canvas = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        const rect = c.getBoundingClientRect();
        return {left: rect.left, top: rect.top, cssWidth: rect.width, cssHeight: rect.height,
                width: c.width, height: c.height};
    });
    const scale = Math.exp((1 - kReference.match) * Math.log(canvas.width / kReference.width) +
                           kReference.match * Math.log(canvas.height / kReference.height));
    const pixelX = canvas.width / 2 + units.x * scale;
    const pixelY = units.y * scale;
    return {
        x: canvas.left + pixelX * canvas.cssWidth / canvas.width,
        y: canvas.top + canvas.cssHeight - pixelY * canvas.cssHeight / canvas.height,
    };
}

async function touch(page, cdp, point) {
    await cdp.send("Input.dispatchTouchEvent",
                   {type: "touchStart", touchPoints: [{x: point.x, y: point.y, id: 1}]});
    // Press and release in frames of their own, as a finger does.
    await page.waitForTimeout(100);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await page.waitForTimeout(100);
}

// Runs the checks through `check(name, body)`; `context` is a touch context of the test's.
export async function checkMenuFlowByTouch({check, expect, context, url, root}) {
    const scene = await menuFlowIndex(root);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    try {
        await check(`?scene=${scene} opens the menu flow, tapped through its first two steps`,
                    async () => {
            await page.goto(`${url}?scene=${scene}`);
            const first = await waitForState(page, (s) => s.menuStep === 0,
                                             "the menu flow's first step was not shown", 60000);
            expect(first.step === null, "the menu flow scene runs a level");

            const box = await page.evaluate(() => {
                const rect = document.getElementById("canvas").getBoundingClientRect();
                return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
            });
            await touch(page, cdp, box);
            await waitForState(page, (s) => s.menuStep === 1,
                               "a tap on the start screen did not move on to the colour row", 10000);

            await touch(page, cdp, await pagePoint(page, kColourItem));
            await touch(page, cdp, await pagePoint(page, kValidate));
            const second = await waitForState(
                page, (s) => s.menuStep === 2,
                "choosing a colour and pressing validate did not move on to the eyes", 10000);
            expect(!second.menuCompleted, "the flow completed after two of its steps");
        });
    } finally {
        await page.close();
    }
}
