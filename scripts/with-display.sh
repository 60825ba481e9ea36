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
    # A display is there now: tests that need a window fail, rather than skip, without one.
    export TUFT_EXPECT_WINDOW=1
    # Free numbers are searched from one that depends on this process, so that servers started
    # together (other test runs on the machine) rarely race for the same one.
    exec xvfb-run -a -n "$((100 + $$ % 800))" -s "-screen 0 1280x1024x24" "$@"
fi
echo "with-display: no display and no Xvfb; running without a window" >&2
exec "$@"
