// The page's download alone, for one site: what arrives before the first frame, the loading bar
// and a cached reload, printed as JSON (to compare two builds with the same measurement).
//
//   node download_test.mjs [--site DIR] [--server static-server.mjs] [--check]
//
// --server serves the site with another checkout's server (an older build as it was served);
// with --check, exits 1 unless the download is light (download_check.mjs).
import {chromium} from "playwright-core";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";

import {pathToFileURL} from "node:url";
import {expectLightDownload, measureDownload} from "./download_check.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const {values: options} = parseArgs({options: {
    site: {type: "string", default: path.join(root, "build/web/site")},
    server: {type: "string", default: path.join(root, "scripts/static-server.mjs")},
    check: {type: "boolean", default: false},
}});

const {startStaticServer} = await import(pathToFileURL(path.resolve(options.server)).href);

const server = await startStaticServer(options.site);
const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
try {
    const download = await measureDownload(browser, server.url);
    console.log(JSON.stringify(download, null, 2));
    if (options.check) {
        expectLightDownload(download);
        console.log("download: ok");
    }
} catch (error) {
    console.error(`download: FAILED ${error.message}`);
    process.exitCode = 1;
} finally {
    await browser.close();
    await server.close();
}
