// A small static file server for the browser build, on the loopback address only.
//
//   node scripts/static-server.mjs DIR [PORT]     serves DIR on http://127.0.0.1:PORT (8080)
//
// Also imported by the browser test (startStaticServer). GET and HEAD only; paths are resolved
// inside DIR and anything that would leave it is refused; .wasm is served as application/wasm so
// that the browser can compile it while it downloads.
//
// Precompressed: FILE.br or FILE.gz beside FILE (scripts/precompress-site.mjs) is sent instead,
// with Content-Encoding, when the browser accepts that encoding. Cached with revalidation: every
// answer carries an ETag and "Cache-Control: no-cache", so the browser keeps what it fetched and
// asks again each time, getting a bodiless 304 while the file is unchanged - a rebuild still
// shows on the next reload.
import {createReadStream} from "node:fs";
import {stat} from "node:fs/promises";
import {createServer} from "node:http";
import path from "node:path";
import {fileURLToPath} from "node:url";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".bin": "application/octet-stream",
    ".gltf": "model/gltf+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".webmanifest": "application/manifest+json",
};

// The file under `root` that `urlPath` names, or null when it would lie outside.
function resolveInside(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath.split("?")[0].split("#")[0]);
    } catch {
        return null;
    }
    if (decoded.includes("\0")) {
        return null;
    }
    const relative = decoded.endsWith("/") ? decoded + "index.html" : decoded;
    const file = path.resolve(root, "." + path.posix.normalize("/" + relative));
    return file === root || file.startsWith(root + path.sep) ? file : null;
}

// The encodings the request accepts, from its Accept-Encoding header ("br;q=0" refuses br).
function acceptedEncodings(request) {
    const accepted = new Set();
    for (const part of String(request.headers["accept-encoding"] || "").split(",")) {
        const [name, ...params] = part.trim().toLowerCase().split(";");
        const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
        if (name && !(q && Number(q.slice(2)) === 0)) {
            accepted.add(name);
        }
    }
    return accepted;
}

// The file to send for `file`: its precompressed form when there is one the request accepts.
async function variantOf(file, request) {
    const accepted = acceptedEncodings(request);
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (accepted.has(encoding)) {
            const info = await stat(file + suffix).catch(() => null);
            if (info && info.isFile()) {
                return {path: file + suffix, info, encoding};
            }
        }
    }
    return {path: file, info: await stat(file), encoding: null};
}

async function answer(root, request, response) {
    if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, {"Allow": "GET, HEAD"}).end();
        return;
    }
    const file = resolveInside(root, request.url || "/");
    const info = file ? await stat(file).catch(() => null) : null;
    if (!info || !info.isFile()) {
        response.writeHead(404, {"Content-Type": "text/plain; charset=utf-8"}).end("not found\n");
        return;
    }
    const variant = await variantOf(file, request);
    const tag = `"${variant.info.size.toString(16)}-${Math.floor(variant.info.mtimeMs).toString(16)}` +
                `${variant.encoding ? "-" + variant.encoding : ""}"`;
    const headers = {
        "Content-Type": kTypes[path.extname(file).toLowerCase()] || "application/octet-stream",
        "Cache-Control": "no-cache",
        "ETag": tag,
        "Vary": "Accept-Encoding",
        // Cross-origin isolated (every file is this server's own), so the page's clock is precise
        // to microseconds rather than to a tenth of a millisecond: frame times are measured by it.
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
    };
    const known = String(request.headers["if-none-match"] || "").split(",").map((t) => t.trim());
    if (known.includes(tag) || known.includes("*")) {
        response.writeHead(304, headers).end();
        return;
    }
    if (variant.encoding) {
        headers["Content-Encoding"] = variant.encoding;
    }
    headers["Content-Length"] = variant.info.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
        response.end();
        return;
    }
    createReadStream(variant.path).on("error", () => response.destroy()).pipe(response);
}

// Resolves to {url, close()} once listening; port 0 picks a free one.
export function startStaticServer(rootDir, {host = "127.0.0.1", port = 0} = {}) {
    const root = path.resolve(rootDir);
    const server = createServer((request, response) => {
        answer(root, request, response).catch(() => {
            if (!response.headersSent) {
                response.writeHead(500).end();
            } else {
                response.destroy();
            }
        });
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, () => {
            const {port: actual} = server.address();
            resolve({
                url: `http://${host}:${actual}/`,
                close: () => new Promise((done) => {
                    server.closeAllConnections();
                    server.close(() => done());
                }),
            });
        });
    });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [dir, portText = "8080"] = process.argv.slice(2);
    const port = Number(portText);
    if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
        console.error("usage: node scripts/static-server.mjs DIR [PORT]");
        process.exit(2);
    }
    const info = await stat(dir).catch(() => null);
    if (!info || !info.isDirectory()) {
        console.error(`static-server: ${dir} is not a folder`);
        process.exit(2);
    }
    try {
        const {url} = await startStaticServer(dir, {port});
        console.log(`serving ${dir} on ${url} (Ctrl-C stops)`);
    } catch (error) {
        console.error(`static-server: cannot listen on 127.0.0.1:${port}: ${error.message}`);
        process.exit(1);
    }
}
