// Stamps the browser build for offline play: names the build by its content (a hash over every
// file of the site and its bytes), writes that name into loading.json (the page reads it), and
// writes the service worker, sw.js, from its template with the build's name and the list of the
// site's files with each one's SHA-256 - the worker caches exactly these bytes under a cache named
// after the build, so that a new build is a new worker and a new cache, never a mix of two.
// Run after scripts/precompress-site.mjs (whose loading.json it extends); the .br and .gz twins
// are the same files for the worker and are left out.
//
//   node scripts/stamp-site.mjs SITE_DIR SW_TEMPLATE
import {createHash} from "node:crypto";
import {readdir, readFile, writeFile} from "node:fs/promises";
import path from "node:path";

const kWorker = "sw.js";
const kLoading = "loading.json";

async function* filesUnder(dir, base = dir) {
    for (const entry of await readdir(dir, {withFileTypes: true})) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) {
            yield* filesUnder(full, base);
        } else if (entry.isFile() && !/\.(br|gz|part)$/.test(entry.name)) {
            yield path.relative(base, full).split(path.sep).join("/");
        }
    }
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

const [dir, template] = process.argv.slice(2);
if (!dir || !template) {
    console.error("usage: node scripts/stamp-site.mjs SITE_DIR SW_TEMPLATE");
    process.exit(2);
}
const files = {};
for await (const name of filesUnder(dir)) {
    if (name !== kWorker && name !== kLoading) {
        files[name] = sha256(await readFile(path.join(dir, name)));
    }
}
const names = Object.keys(files).sort();
const build = sha256(names.map((name) => `${name} ${files[name]}\n`).join("")).slice(0, 16);

const loadingFile = path.join(dir, kLoading);
const loading = JSON.parse(await readFile(loadingFile, "utf8").catch(() => "{}"));
loading.build = build;
await writeFile(loadingFile, JSON.stringify(loading) + "\n");
files[kLoading] = sha256(await readFile(loadingFile));

const listed = Object.fromEntries(Object.keys(files).sort().map((name) => [name, files[name]]));
const source = await readFile(template, "utf8");
if (!source.includes('"@BUILD@"') || !source.includes("{/*@FILES@*/}")) {
    console.error(`stamp-site: ${template} has no "@BUILD@" or {/*@FILES@*/} to fill`);
    process.exit(1);
}
const worker = source.replace('"@BUILD@"', JSON.stringify(build))
                     .replace("{/*@FILES@*/}", JSON.stringify(listed, null, 1));
await writeFile(path.join(dir, kWorker), worker);
console.log(`stamp-site: build ${build}, ${Object.keys(listed).length} file(s) for offline play`);
