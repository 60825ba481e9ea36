// What a level asks the player for: its correct colour, eyes and mouth, as item indices of the
// catalogue's rows.
//
// Level L is played after L completed levels, so it may only ask for eyes and mouths unlocked by
// then (ItemCatalogue::UnlockedAfter). Within that, each row's item is picked by a hash of the
// level, so levels differ and every unlocked item keeps coming back; an item unlocked just before
// the level is picked more often, to show it off, and no row repeats the previous level's item
// when it has another to offer. Colours (never locked) come in shuffled runs that use every colour
// once, never repeating from one level to the next. Levels past the alphabet go on the same way.
// Relies on the item catalogue.
#pragma once

#include "tools/item_baker/item_catalogue.h"

namespace tuft::tools {

struct LevelChoice {
    int colour = 0;
    int eye = 0;
    int mouth = 0;
};

// Throws std::invalid_argument for a negative level.
LevelChoice ChooseForLevel(const ItemCatalogue& catalogue, int level);

} // namespace tuft::tools
