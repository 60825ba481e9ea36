#!/usr/bin/env bash
# Serves the browser build (build/web/site) on http://127.0.0.1:8080 until stopped (Ctrl-C).
# Usage: scripts/serve-web.sh   (PORT=N serves on another port)
set -euo pipefail
cd "$(dirname "$0")/.."

site=build/web/site
if [ ! -f "$site/tuft.wasm" ] || [ ! -f "$site/index.html" ]; then
    echo "serve-web: no browser build in $site; run make web-build" >&2
    exit 1
fi
exec node scripts/static-server.mjs "$site" "${PORT:-8080}"
