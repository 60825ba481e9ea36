#!/usr/bin/env bash
# Bakes the browser game's app icons into web/icons/: the first level's creature on a T (the
# game's initial), on the page's background colour, at the sizes the web app manifest and the
# phone's home screen ask for - plain at 180 (the home screen icon of phones that do not read the
# manifest), 192 and 512, maskable at 192 and 512. Deterministic: a rerun rewrites identical
# bytes. The baker comes from $TUFT_BAKE_LETTER, else the dev build (built here when missing); the
# font from $TUFT_LETTER_FONT, else DejaVu Sans Bold (the letters' own font).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
font="${TUFT_LETTER_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf}"
baker="${TUFT_BAKE_LETTER:-build/dev/tools/letter_baker/tuft-bake-letter}"
# The page's background (web/page.css, the manifest's background_color).
background="#f5e6dc"
if [ ! -x "$baker" ]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target tuft-bake-letter
fi

bake() {
    "$baker" icon --font "$font" --letter T --level 0 --catalogue content/items/catalogue.json \
        --background "$background" "$@"
}
bake --size 180 --out web/icons/apple-touch-icon.png
bake --size 192 --out web/icons/icon-192.png
bake --size 512 --out web/icons/icon-512.png
bake --size 192 --maskable --out web/icons/icon-maskable-192.png
bake --size 512 --maskable --out web/icons/icon-maskable-512.png
