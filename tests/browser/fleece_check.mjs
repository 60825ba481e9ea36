// How soft the wool looks in the page, measured on a screenshot of the canvas the way the desktop
// window's screenshot test measures its picture (tests/platform/render/fleece_measure.h, with the
// same limits): `streakiness`, the median over 24-pixel patches of the coherence of the
// luminance gradient's structure tensor (0 for edges turning every way, as in curling fibres,
// towards 1 for straight runs such as a maze of lattice cells), and `contrast`, the median
// deviation of luminance from its local mean in 8-bit levels, so that a flat colour cannot pass.
// Patches holding something much darker than the wool (the letter's outline, the guiding hand)
// are left out. The screenshot is taken at one pixel per CSS pixel, near the window's scale.
//
//   node fleece_check.mjs FILE.png LEFT TOP WIDTH HEIGHT
//
// measures a rectangle (pixels from the top-left corner) of a PNG file in headless Chromium and
// prints the figures, e.g. to look at the desktop window's picture with the browser's measure.
import {chromium} from "playwright-core";
import {readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath} from "node:url";

export const kMaxFleeceStreakiness = 0.33;
export const kMinFleeceContrast = 5.0;
// Patches of wool the measure must find for its medians to mean anything.
export const kMinFleecePatches = 40;
// The share of the pad's box left out along each side, so that only wool is measured.
const kInset = 0.08;

// Runs in the page: decodes the PNG and measures `rect` of it. Self-contained, for page.evaluate.
async function measureInPage({base64, rect}) {
    const kPatch = 24;
    const kMeanRadius = 4;
    const kForeignDarkness = 0.7;
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const scratch = document.createElement("canvas");
    scratch.width = image.naturalWidth;
    scratch.height = image.naturalHeight;
    const context = scratch.getContext("2d", {willReadFrequently: true});
    context.drawImage(image, 0, 0);
    const margin = kMeanRadius + 1;
    const x0 = Math.max(Math.floor(rect.left), margin);
    const y0 = Math.max(Math.floor(rect.top), margin);
    const x1 = Math.min(Math.floor(rect.left + rect.width), scratch.width - margin);
    const y1 = Math.min(Math.floor(rect.top + rect.height), scratch.height - margin);
    if (x1 - x0 < kPatch || y1 - y0 < kPatch) {
        return {streakiness: 0, contrast: 0, patches: 0};
    }
    const w = x1 - x0 + 2 * margin;
    const h = y1 - y0 + 2 * margin;
    const pixels = context.getImageData(x0 - margin, y0 - margin, w, h).data;
    const luma = new Float64Array(w * h);
    for (let i = 0; i < w * h; ++i) {
        luma[i] = 0.299 * pixels[4 * i] + 0.587 * pixels[4 * i + 1] + 0.114 * pixels[4 * i + 2];
    }
    const detail = new Float64Array(w * h);
    const boxArea = (2 * kMeanRadius + 1) ** 2;
    for (let y = kMeanRadius; y < h - kMeanRadius; ++y) {
        for (let x = kMeanRadius; x < w - kMeanRadius; ++x) {
            let sum = 0;
            for (let dy = -kMeanRadius; dy <= kMeanRadius; ++dy) {
                for (let dx = -kMeanRadius; dx <= kMeanRadius; ++dx) {
                    sum += luma[(y + dy) * w + x + dx];
                }
            }
            detail[y * w + x] = luma[y * w + x] - sum / boxArea;
        }
    }
    const median = (values) => {
        const sorted = [...values].sort((a, b) => a - b);
        return sorted[Math.floor(sorted.length / 2)];
    };
    const inside = [];
    for (let y = margin; y < h - margin; ++y) {
        for (let x = margin; x < w - margin; ++x) {
            inside.push(luma[y * w + x]);
        }
    }
    const foreign = kForeignDarkness * median(inside);
    const streaks = [];
    const contrasts = [];
    for (let py = margin; py + kPatch <= h - margin; py += kPatch) {
        for (let px = margin; px + kPatch <= w - margin; px += kPatch) {
            let wool = true;
            let jxx = 0;
            let jyy = 0;
            let jxy = 0;
            let squares = 0;
            for (let y = py; y < py + kPatch && wool; ++y) {
                for (let x = px; x < px + kPatch; ++x) {
                    if (luma[y * w + x] < foreign) {
                        wool = false;
                        break;
                    }
                    const gx = detail[y * w + x + 1] - detail[y * w + x - 1];
                    const gy = detail[(y + 1) * w + x] - detail[(y - 1) * w + x];
                    jxx += gx * gx;
                    jyy += gy * gy;
                    jxy += gx * gy;
                    squares += detail[y * w + x] ** 2;
                }
            }
            if (!wool) {
                continue;
            }
            contrasts.push(Math.sqrt(squares / (kPatch * kPatch)));
            if (jxx + jyy > 0) {
                streaks.push(Math.sqrt((jxx - jyy) ** 2 + 4 * jxy * jxy) / (jxx + jyy));
            }
        }
    }
    if (contrasts.length === 0) {
        return {streakiness: 0, contrast: 0, patches: 0};
    }
    return {streakiness: streaks.length > 0 ? median(streaks) : 0, contrast: median(contrasts),
            patches: contrasts.length};
}

// The figures of a PNG's `rect` (pixels from its top-left corner), measured in `page`.
export function measureFleece(page, png, rect) {
    return page.evaluate(measureInPage, {base64: png.toString("base64"), rect});
}

// Why the figures are not a soft fleece's, or null when they are.
export function fleeceFault(figures) {
    const shown = `streakiness ${figures.streakiness.toFixed(3)}, contrast ` +
                  `${figures.contrast.toFixed(2)} over ${figures.patches} patches`;
    if (figures.patches < kMinFleecePatches) {
        return `too little wool on screen to measure (${shown})`;
    }
    if (figures.streakiness > kMaxFleeceStreakiness) {
        return `the wool runs in straight streaks, like a maze (${shown}; at most ` +
               `${kMaxFleeceStreakiness})`;
    }
    if (figures.contrast < kMinFleeceContrast) {
        return `the wool is flat (${shown}; at least ${kMinFleeceContrast})`;
    }
    return null;
}

// The canvas' picture of the pad (`pad`, the page state's box in CSS pixels of the viewport),
// inset to its wool, measured; fails with the figures unless it is a soft fleece.
export async function checkFleece(page, pad) {
    const canvas = await page.evaluate(() => {
        const rect = document.getElementById("canvas").getBoundingClientRect();
        return {left: rect.left, top: rect.top};
    });
    const png = await page.locator("#canvas").screenshot({type: "png", scale: "css"});
    const rect = {left: pad.left - canvas.left + kInset * pad.width,
                  top: pad.top - canvas.top + kInset * pad.height,
                  width: pad.width * (1 - 2 * kInset), height: pad.height * (1 - 2 * kInset)};
    const figures = await measureFleece(page, png, rect);
    const fault = fleeceFault(figures);
    if (fault) {
        throw new Error(fault);
    }
    return figures;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [file, ...box] = process.argv.slice(2);
    const [left, top, width, height] = box.map(Number);
    if (!file || box.length !== 4 || [left, top, width, height].some((v) => !Number.isFinite(v))) {
        console.error("usage: node fleece_check.mjs FILE.png LEFT TOP WIDTH HEIGHT");
        process.exit(2);
    }
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
    });
    try {
        const page = await browser.newPage();
        const figures = await measureFleece(page, await readFile(file), {left, top, width, height});
        const fault = fleeceFault(figures);
        console.log(`fleece: streakiness ${figures.streakiness.toFixed(3)}, contrast ` +
                    `${figures.contrast.toFixed(2)} over ${figures.patches} patches: ` +
                    (fault ? `not soft: ${fault}` : "soft"));
        process.exitCode = fault ? 1 : 0;
    } finally {
        await browser.close();
    }
}
