#!/usr/bin/env bash
# Bakes the levels A to Z into content/ (meshes, sprites, level records) and assembles the level
# table content/levels/level_table.json. Deterministic: a rerun rewrites identical bytes.
# The baker comes from $TUFT_BAKE_LETTER, else the dev build (built here when missing); the font
# from $TUFT_LETTER_FONT, else DejaVu Sans Bold (Debian package fonts-dejavu-core).
# Applying the table to the game scene is a separate, deliberate step:
#   tuft-bake-letter patch-scene --table content/levels/level_table.json --scene content/scenes/game.json
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
font="${TUFT_LETTER_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf}"
baker="${TUFT_BAKE_LETTER:-build/dev/tools/letter_baker/tuft-bake-letter}"
if [ ! -x "$baker" ]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target tuft-bake-letter
fi

records=()
level=0
for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
    "$baker" bake --font "$font" --letter "$letter" --level "$level" --content content
    stem="$(printf '%s' "$letter" | tr 'A-Z' 'a-z')"
    records+=("content/levels/letters/$stem.json")
    level=$((level + 1))
done
"$baker" table --out content/levels/level_table.json "${records[@]}"
