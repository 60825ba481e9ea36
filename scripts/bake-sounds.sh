#!/usr/bin/env bash
# Synthesises the game's sounds into content/sounds/ (16-bit PCM WAV). Deterministic: a rerun
# rewrites identical bytes. The baker comes from $TUFT_BAKE_SOUNDS, else the dev build (built here
# when missing).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
baker="${TUFT_BAKE_SOUNDS:-build/dev/tools/sound_baker/tuft-bake-sounds}"
if [ ! -x "$baker" ]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target tuft-bake-sounds
fi
"$baker" --content content
