#!/usr/bin/env bash
# Runs a command where a window can open: as it is when a display is there, else under a virtual
# X server (Xvfb with Mesa's software GL). Without either the command still runs, and anything
# that needs a window reports that there is none.
# Usage: scripts/with-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
    # Software GL keeps pictures the same on every machine; 24-bit colour for exact comparisons.
    export LIBGL_ALWAYS_SOFTWARE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "with-display: no display and no Xvfb; running without a window" >&2
exec "$@"
