#!/usr/bin/env bash
# Bakes the choosable items of content/items/catalogue.json (item sprites, the hint hand, face
# textures, 3D pieces) and the levels A to Z into content/ (meshes, sprites, level records, each
# level's choice and reference picture drawn from the same catalogue), and assembles the level
# table content/levels/level_table.json. Deterministic: a rerun rewrites identical bytes.
# The bakers come from $TUFT_BAKE_LETTER and $TUFT_BAKE_ITEMS, else the dev build (built here when
# missing); the font from $TUFT_LETTER_FONT, else DejaVu Sans Bold (Debian package
# fonts-dejavu-core), where the game finds it too when it bakes a word (letter_bake/letter_font.h).
# Applying the table to the game scene is a separate, deliberate step:
#   tuft-bake-letter patch-scene --table content/levels/level_table.json --scene content/scenes/game.json
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
font="${TUFT_LETTER_FONT:-/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf}"
baker="${TUFT_BAKE_LETTER:-build/dev/tools/letter_baker/tuft-bake-letter}"
items="${TUFT_BAKE_ITEMS:-build/dev/tools/item_baker/tuft-bake-items}"
catalogue=content/items/catalogue.json
if [ ! -x "$baker" ] || [ ! -x "$items" ]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target tuft-bake-letter tuft-bake-items
fi

"$items" --catalogue "$catalogue" --content content

records=()
level=0
for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
    "$baker" bake --font "$font" --letter "$letter" --level "$level" --content content \
        --catalogue "$catalogue"
    stem="$(printf '%s' "$letter" | tr 'A-Z' 'a-z')"
    records+=("content/levels/letters/$stem.json")
    level=$((level + 1))
done
"$baker" table --out content/levels/level_table.json "${records[@]}"
