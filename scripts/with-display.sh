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
if command -v Xvfb >/dev/null 2>&1; then
    # Software GL keeps pictures the same on every machine; 24-bit colour for exact comparisons.
    export LIBGL_ALWAYS_SOFTWARE=1
    # A display is there now: tests that need a window fail, rather than skip, without one.
    export TUFT_EXPECT_WINDOW=1
    # Xvfb picks a free display number itself and tells it through -displayfd, so servers started
    # together (other test runs on the machine) never race for one number, as a search of free
    # numbers from outside can. -noreset: by default the server resets when its last client
    # leaves, and a window opened during that reset (the next test's) fails to find the display.
    scratch=$(mktemp -d)
    trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
    mkfifo "$scratch/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$scratch/displayfd" >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    if ! read -r -t 30 number <"$scratch/displayfd"; then
        echo "with-display: the virtual display did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$number"
    "$@"
    exit $?
fi
echo "with-display: no display and no Xvfb; running without a window" >&2
exec "$@"
