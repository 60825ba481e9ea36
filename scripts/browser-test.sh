#!/usr/bin/env bash
# The browser test (tests/browser) against the browser build in build/web/site, in Debian's
# Chromium, headless. Installs the test's pinned npm packages with `npm ci` when they are missing
# or older than its lock file. Writes bench/results/browser.json.
# Usage: scripts/browser-test.sh [browser_test.mjs options]
set -euo pipefail
cd "$(dirname "$0")/.."

dir=tests/browser
for tool in node npm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "browser-test: $tool is missing (the test needs Node.js 20 with npm)" >&2
        exit 1
    fi
done
if [ ! -x /usr/bin/chromium ] && [ -z "${CHROMIUM:-}" ]; then
    echo "browser-test: Chromium is not installed; run scripts/setup.sh" >&2
    exit 1
fi
if [ ! -f build/web/site/tuft.wasm ]; then
    echo "browser-test: no browser build in build/web/site; run scripts/build-web.sh" >&2
    exit 1
fi
installed="$dir/node_modules/.package-lock.json"
if [ ! -f "$installed" ] || [ "$dir/package-lock.json" -nt "$installed" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$dir/browser_test.mjs" "$@"
