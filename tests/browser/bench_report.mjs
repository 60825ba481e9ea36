// The browser build's figures for bench/results/browser.json: the C++ frame time of the timed
// frame run (app/frame_timing/timed_frame_run.h) beside the native runner's time for the same
// frames, and the compressed size of the WebAssembly module.
import {readFile, writeFile, mkdir} from "node:fs/promises";
import path from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

export const kAimRatioToNative = 2.0;
export const kAimCompressedWasmBytes = 1.5 * 1024 * 1024;

export function summarise(values) {
    if (values.length === 0) {
        return null;
    }
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    const middle = sorted.length >> 1;
    const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    return {
        frames: sorted.length,
        median,
        mean: sorted.reduce((sum, v) => sum + v, 0) / sorted.length,
        p95: at(0.95),
        max: sorted[sorted.length - 1],
    };
}

export async function wasmSizes(file) {
    const bytes = await readFile(file);
    return {
        file: path.basename(file),
        bytes: bytes.length,
        gzip9: gzipSync(bytes, {level: 9}).length,
        brotli: brotliCompressSync(bytes, {
            params: {
                [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
                [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
            },
        }).length,
    };
}

const kUnits = {ns: 1e-6, us: 1e-3, ms: 1, s: 1000};

// The native C++ frame time of the timed run from the render benchmark's latest JSON (see
// bench/render/game_frame_bench.cpp), else from its committed baseline beside it (a clean clone
// has run no benchmark), or why there is none.
export async function nativeFrameTime(file, root) {
    const baseline = path.join(path.dirname(file), "baseline-" + path.basename(file));
    let missing = null;
    let measuredNothing = null;
    for (const candidate of [file, baseline]) {
        let report;
        try {
            report = JSON.parse(await readFile(candidate, "utf8"));
        } catch (error) {
            missing ??= error;
            continue;
        }
        const frames = framesOf(report, path.relative(root, candidate));
        if (frames.cppFrameMs) {
            return frames;
        }
        measuredNothing ??= frames;
    }
    return measuredNothing ||
           {source: path.relative(root, file), cppFrameMs: null,
            note: `no render benchmark results (${missing.code || missing.message}); run ` +
                  "`make bench` (it runs the render benchmark on a virtual display)"};
}

function framesOf(report, source) {
    const run = (report.benchmarks || []).find((b) => b.name.startsWith("BM_GameFrameWhileFelting") &&
                                                      !b.error_occurred && b.iterations > 0);
    if (!run) {
        return {source, cppFrameMs: null,
                note: "the render benchmark measured nothing (no window when it ran)"};
    }
    if (run.cpp_frame_ms_median === undefined) {
        return {source, cppFrameMs: null,
                note: "the render benchmark's results predate the timed frame run; run `make bench`"};
    }
    const part = (name) => ({median: run[`cpp_${name}_ms_median`], mean: run[`cpp_${name}_ms_mean`]});
    return {
        source,
        date: report.context && report.context.date,
        what: "the timed frame run's C++ time of one engine frame (update and draw calls, not " +
              "waiting for the GPU), Mesa's software GL under Xvfb; draw is the renderer's " +
              "part, update the rest",
        screen: {width: run.screen_width, height: run.screen_height},
        cppFrameMs: {frames: run.timed_frames, frame: part("frame"), update: part("update"),
                     draw: part("draw")},
        drawnFrameMs: {
            what: "the same frames finished on the GPU (glFinish)",
            mean: run.real_time * kUnits[run.time_unit || "ns"],
        },
    };
}

// The timed run's times as the page gave them: {frameTimesMs, drawTimesMs, screen}, summarised
// like the native side: the frame, its draw, and the rest (the update).
export function summariseTimedRun(run) {
    const update = run.frameTimesMs.map((ms, i) => ms - (run.drawTimesMs[i] || 0));
    return {
        frames: run.frameTimesMs.length,
        frame: summarise(run.frameTimesMs),
        update: summarise(update),
        draw: summarise(run.drawTimesMs),
        screen: run.screen,
    };
}

// Browser time over native time of the same frames, median to median and mean to mean, for the
// whole frame and for each of its parts.
export function ratioToNative(browserTime, native) {
    const over = (part, key) => {
        const b = browserTime && browserTime[part];
        const n = native.cppFrameMs && native.cppFrameMs[part];
        return b && n && n[key] > 0 ? b[key] / n[key] : null;
    };
    const parts = (part) => ({median: over(part, "median"), mean: over(part, "mean")});
    const sameScreen = !!(browserTime && native.screen &&
                          browserTime.screen.width === native.screen.width &&
                          browserTime.screen.height === native.screen.height);
    return {frame: parts("frame"), update: parts("update"), draw: parts("draw"), sameScreen,
            aimAtMost: kAimRatioToNative};
}

export async function writeReport(file, report) {
    await mkdir(path.dirname(file), {recursive: true});
    await writeFile(file, JSON.stringify(report, null, 2) + "\n");
}
