// Driving the game's page in a browser context: waiting on its read-only state hook
// (window.tuft, web/page.js), touching the canvas through the DevTools protocol (taps, drags and
// the felting sweep), and reading back the pixels the canvas shows.

// Fails with `message` and the last state seen when `predicate(state)` does not hold within
// `timeoutMs`. Returns the first state for which it holds.
export async function waitForState(page, predicate, message, timeoutMs = 30000) {
    const deadline = Date.now() + timeoutMs;
    let state = null;
    for (;;) {
        const error = await page.evaluate(() => (window.tuft ? window.tuft.error() : null));
        if (error) {
            throw new Error(`the game could not start: ${error}`);
        }
        state = await page.evaluate(() => (window.tuft ? window.tuft.state() : null));
        if (state && predicate(state)) {
            return state;
        }
        if (Date.now() > deadline) {
            throw new Error(`${message} within ${timeoutMs / 1000} s (last state: ${JSON.stringify(state)})`);
        }
        await page.waitForTimeout(50);
    }
}

// Resolves to the number of the first frame the game draws after `frame`. Polled from here
// rather than from a page-side animation-frame loop, which would slow the frames it waits on.
async function nextFrame(page, frame, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const now = await page.evaluate(() => window.tuft.state().frame);
        if (now > frame) {
            return now;
        }
        if (Date.now() > deadline) {
            throw new Error(`no frame was drawn for ${timeoutMs / 1000} s after frame ${frame}`);
        }
        await page.waitForTimeout(4);
    }
}

// Distinct colours among the canvas' displayed pixels (a screenshot of its element, decoded in
// the page) and how many pixels were looked at.
export async function canvasColours(page) {
    const png = await page.locator("#canvas").screenshot({type: "png"});
    return page.evaluate(async (base64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const scratch = document.createElement("canvas");
        scratch.width = image.naturalWidth;
        scratch.height = image.naturalHeight;
        const context = scratch.getContext("2d", {willReadFrequently: true});
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, scratch.width, scratch.height).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length; i += 4) {
            colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        }
        return {colours: colours.size, pixels: pixels.length / 4};
    }, png.toString("base64"));
}

// One finger on the canvas through the DevTools protocol, at CSS pixels of the viewport.
function touch(cdp, type, point) {
    return cdp.send("Input.dispatchTouchEvent", {
        type,
        touchPoints: type === "touchEnd" ? [] : [{x: point.x, y: point.y, id: 1}],
    });
}

// Waits until `pick(state)` gives a point that stays the same for `looks` drawn frames in a row
// (a step's nodes punch in scale when it is shown) and returns {point, state}.
export async function waitForSteadyTarget(page, pick, message, {looks = 3, timeoutMs = 15000} = {}) {
    const deadline = Date.now() + timeoutMs;
    let last = null;
    let lastFrame = -1;
    let steady = 0;
    for (;;) {
        const state = await waitForState(page, (s) => pick(s) !== null && pick(s) !== undefined,
                                         message, Math.max(1, deadline - Date.now()));
        const point = pick(state);
        if (state.frame !== lastFrame) {
            steady = last && last.x === point.x && last.y === point.y ? steady + 1 : 0;
            last = point;
            lastFrame = state.frame;
        }
        if (steady >= looks) {
            return {point, state};
        }
        if (Date.now() > deadline) {
            throw new Error(`${message}: the point never came to rest (last ${JSON.stringify(point)})`);
        }
        await page.waitForTimeout(10);
    }
}

// A tap: the finger down at `point` in one frame and lifted in a later one.
export async function tapAt(page, cdp, point) {
    await touch(cdp, "touchStart", point);
    const frame = (await page.evaluate(() => window.tuft.state())).frame;
    await nextFrame(page, await nextFrame(page, frame));
    await touch(cdp, "touchEnd", point);
    await nextFrame(page, (await page.evaluate(() => window.tuft.state())).frame);
}

// A quick tap, as a hurried thumb gives one: the finger down and lifted again at once (well within
// 10 ms, so both usually reach the game in the same frame), then one drawn frame for the game to
// answer.
export async function quickTapAt(page, cdp, point) {
    const frame = (await page.evaluate(() => window.tuft.state())).frame;
    await touch(cdp, "touchStart", point);
    await touch(cdp, "touchEnd", point);
    await nextFrame(page, frame);
}

// Presses at `from`, slides the finger to `to` at most `maxStep` CSS pixels a drawn frame, holds it
// there for `holdFrames` frames and lifts it.
export async function dragAlong(page, cdp, from, to, {maxStep = 24, holdFrames = 8} = {}) {
    await touch(cdp, "touchStart", from);
    let frame = (await page.evaluate(() => window.tuft.state())).frame;
    const distance = Math.hypot(to.x - from.x, to.y - from.y);
    const moves = Math.max(1, Math.ceil(distance / maxStep));
    for (let i = 1; i <= moves; ++i) {
        frame = await nextFrame(page, frame);
        await touch(cdp, "touchMove", {x: from.x + (to.x - from.x) * i / moves,
                                       y: from.y + (to.y - from.y) * i / moves});
    }
    for (let i = 0; i < holdFrames; ++i) {
        frame = await nextFrame(page, frame);
    }
    await touch(cdp, "touchEnd", to);
    await nextFrame(page, frame);
}

// Drags one finger across an area of the screen - `area(state)`, by default the felted pad; the
// part of it on the canvas - in rows, boustrophedon, until `done(state)` holds after a row or
// `maxPasses` passes are over. The felt needle shapes the letter within about a tenth of the
// pad's width of the finger, for as long as the finger is there: rows are `rowGap` CSS pixels
// apart, each pass shifted from the last so that later passes cover between earlier rows. The
// finger moves at most `speed` CSS pixels a second and at most `maxStep` pixels a frame, so that a
// slow frame leaves no gap, one move per drawn frame. Returns {passes, state}.
export async function sweepByTouch(page, cdp, {done, area = (s) => s.pad, rowGap = 36, speed = 800,
                                               maxStep = 28, maxPasses = 4,
                                               onRow = async () => {}}) {
    let state = await waitForState(page, (s) => area(s) !== null, "nothing to sweep on screen");
    const box = area(state);
    // Only the part of the area on the canvas: a touch that starts beside the canvas is not the
    // game's, and the camera's framing can show the pad wider than the screen.
    const canvas = await page.evaluate(() => {
        const rect = document.getElementById("canvas").getBoundingClientRect();
        return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom};
    });
    const left = Math.max(box.left, canvas.left) + 1;
    const right = Math.min(box.left + box.width, canvas.right) - 1;
    const top = Math.max(box.top, canvas.top);
    const bottom = Math.min(box.top + box.height, canvas.bottom);
    for (let pass = 1; pass <= maxPasses; ++pass) {
        let row = 0;
        const shift = rowGap * ((pass - 1) / maxPasses + 0.5);
        for (let y = top + shift; y < bottom; y += rowGap, ++row) {
            const [from, to] = row % 2 === 0 ? [left, right] : [right, left];
            const direction = Math.sign(to - from);
            let x = from;
            await touch(cdp, "touchStart", {x, y});
            let frame = (await page.evaluate(() => window.tuft.state())).frame;
            let last = Date.now();
            while ((to - x) * direction > 0) {
                frame = await nextFrame(page, frame);
                const now = Date.now();
                const step = Math.min(maxStep, speed * (now - last) / 1000);
                last = now;
                x = direction > 0 ? Math.min(to, x + step) : Math.max(to, x - step);
                await touch(cdp, "touchMove", {x, y});
            }
            await touch(cdp, "touchEnd", {x, y});
            state = await page.evaluate(() => window.tuft.state());
            await onRow(state);
            if (done(state)) {
                return {passes: pass, state};
            }
        }
    }
    return {passes: maxPasses, state};
}
