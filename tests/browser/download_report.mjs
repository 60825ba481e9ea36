// The browser test's download check: measures the page's first load and a reload
// (download_check.mjs), writes bench/results/browser_download.json, then holds it to its aims.
import {mkdir, writeFile} from "node:fs/promises";
import path from "node:path";

import {expectLightDownload, kAimFirstFrameBytes, measureDownload} from "./download_check.mjs";

export async function checkDownload(browser, url, site, root) {
    const download = await measureDownload(browser, url);
    const results = path.join(root, "bench/results/browser_download.json");
    await mkdir(path.dirname(results), {recursive: true});
    await writeFile(results, JSON.stringify({
        date: new Date().toISOString(),
        site: path.relative(root, path.resolve(site)),
        what: "compressed bytes the network delivered before the first frame was seen (every " +
              "response finished by then), the loading bar's values, and a cached reload",
        aimFirstFrameBytesAtMost: kAimFirstFrameBytes,
        ...download,
    }, null, 2) + "\n");
    const mb = (n) => (n / 1024 / 1024).toFixed(2) + " MB";
    console.log(`browser: first frame after ${mb(download.firstFrameBytes)} in ` +
                `${download.firstFrameSeconds.toFixed(1)} s; a reload fetched ` +
                `${mb(download.reloadBytes)}`);
    expectLightDownload(download);
}
