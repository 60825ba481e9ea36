// Precompresses the browser build for serving: beside every file of the site, FILE.br (brotli,
// best) and FILE.gz (gzip -9), kept only when smaller than the file, redone only when the file
// is newer; and loading.json, the byte counts the page shows its loading progress against.
//
//   node scripts/precompress-site.mjs DIR
//
// A server sends FILE.br or FILE.gz with Content-Encoding when the browser accepts it
// (scripts/static-server.mjs does; the README says how to set up another).
import {readdir, readFile, stat, unlink, writeFile} from "node:fs/promises";
import path from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

// What the page downloads before the game starts, in the order it asks for them.
const kStartFiles = ["tuft.wasm", "tuft.data"];
// Written after this (by this script and by scripts/stamp-site.mjs), so never precompressed: a
// twin would keep an older build's bytes.
const kLeftPlain = new Set(["loading.json", "sw.js"]);

async function* filesUnder(dir) {
    for (const entry of await readdir(dir, {withFileTypes: true})) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) {
            yield* filesUnder(full);
        } else if (entry.isFile() && !/\.(br|gz)$/.test(entry.name) && !kLeftPlain.has(entry.name)) {
            yield full;
        }
    }
}

async function newer(file, than) {
    const [a, b] = await Promise.all([stat(file), stat(than).catch(() => null)]);
    return b === null || a.mtimeMs > b.mtimeMs;
}

async function keepIfSmaller(file, bytes, packed, suffix) {
    const target = file + suffix;
    if (packed.length < bytes.length) {
        await writeFile(target, packed);
        return packed.length;
    }
    await unlink(target).catch(() => {});
    return bytes.length;
}

const dir = process.argv[2];
if (!dir) {
    console.error("usage: node scripts/precompress-site.mjs DIR");
    process.exit(2);
}
let total = 0;
let brotli = 0;
let redone = 0;
for await (const file of filesUnder(dir)) {
    const bytes = await readFile(file);
    total += bytes.length;
    if (await newer(file, file + ".br") || await newer(file, file + ".gz")) {
        ++redone;
        await keepIfSmaller(file, bytes, gzipSync(bytes, {level: 9}), ".gz");
        const packed = brotliCompressSync(bytes, {params: {
            [constants.BROTLI_PARAM_QUALITY]: 11,
            [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        }});
        brotli += await keepIfSmaller(file, bytes, packed, ".br");
    } else {
        brotli += (await stat(file + ".br").catch(() => ({size: bytes.length}))).size;
    }
}
const sizes = {};
for (const name of kStartFiles) {
    sizes[name] = (await stat(path.join(dir, name))).size;
}
await writeFile(path.join(dir, "loading.json"), JSON.stringify({bytes: sizes}) + "\n");
const mb = (n) => (n / 1024 / 1024).toFixed(2) + " MB";
console.log(`precompress: ${mb(total)} in ${dir}, ${mb(brotli)} as brotli (${redone} file(s) redone)`);
