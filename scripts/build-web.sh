#!/usr/bin/env bash
# Builds the browser game (the `web` CMake preset, through emscripten) into build/web/site: the
# project's page (web/) beside tuft.js, tuft.wasm and tuft.data (the packed content), the mesh
# buffers under content/ (fetched when a level needs them), each file also precompressed (.br,
# .gz) for serving; then the build is named by its content and its service worker written
# (scripts/stamp-site.mjs), which keeps exactly that build for offline play.
# Usage: scripts/build-web.sh   (JOBS=N limits the parallel jobs; all cores by default)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcc >/dev/null 2>&1; then
    echo "build-web: emscripten is not installed; run scripts/setup.sh" >&2
    exit 1
fi
# Debian's emscripten runs its JavaScript tools with the machine's Node.js and needs their modules.
export NODE_PATH=/usr/share/nodejs
start=$(date +%s)
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
node scripts/precompress-site.mjs build/web/site
node scripts/stamp-site.mjs build/web/site web/sw.js
echo "build-web: build/web/site built in $(( $(date +%s) - start ))s"
