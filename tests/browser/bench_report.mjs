// The browser build's figures for bench/results/browser.json: the C++ frame time while felting
// beside the native one, and the compressed size of the WebAssembly module.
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

// The native frame time of the same scene from the render benchmark's latest JSON (see
// bench/render/game_frame_bench.cpp), else from its committed baseline beside it (a clean clone
// has run no benchmark), or why there is none.
export async function nativeFrameTime(file, root) {
    const baseline = path.join(path.dirname(file), "baseline-" + path.basename(file));
    let missing = null;
    for (const candidate of [file, baseline]) {
        try {
            const report = JSON.parse(await readFile(candidate, "utf8"));
            return framesOf(report, path.relative(root, candidate));
        } catch (error) {
            missing ??= error;
        }
    }
    return {source: path.relative(root, file), frameTimeMs: null,
            note: `no render benchmark results (${missing.code || missing.message}); run ` +
                  "`make bench` where a window opens (scripts/with-display.sh)"};
}

function framesOf(report, source) {
    const run = (report.benchmarks || []).find((b) => b.name.startsWith("BM_GameFrameWhileFelting") &&
                                                      !b.error_occurred && b.iterations > 0);
    if (!run) {
        return {source, frameTimeMs: null,
                note: "the render benchmark measured nothing (no window when it ran)"};
    }
    return {
        source,
        date: report.context && report.context.date,
        what: "one engine frame, update and draw, finished on the GPU (glFinish): Mesa's " +
              "software GL under Xvfb at 540x960; cpuMean is the main thread's share",
        frameTimeMs: {
            mean: run.real_time * kUnits[run.time_unit || "ns"],
            cpuMean: run.cpu_time * kUnits[run.time_unit || "ns"],
        },
    };
}

export async function writeReport(file, report) {
    await mkdir(path.dirname(file), {recursive: true});
    await writeFile(file, JSON.stringify(report, null, 2) + "\n");
}
