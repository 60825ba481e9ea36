// What a level asks the player for: its correct colour, eyes and mouth, as item indices.
//
// Colours are all unlocked from the start, so the colour only cycles the row of eight. Eyes and
// mouths unlock one item per completed level, the first of each row being unlocked at the start;
// a level asks for item min(level / 3, 5) of each, which trails the unlocks comfortably (by level
// n at least n items have been granted across the two rows) and keeps the early levels on the
// first items. Levels past the alphabet wrap like the letters do.
#pragma once

#include "tools/letter_baker/letter_pictures.h"

#include <array>

namespace tuft::tools {

struct LevelChoice {
    int colour = 0;
    int eye = 0;
    int mouth = 0;
};

// The colour row's items, in item order (display colours, sRGB).
inline constexpr std::array<Rgb8, 8> kColourRow{{
    {232, 76, 61},   // red
    {243, 156, 18},  // orange
    {241, 196, 15},  // yellow
    {46, 204, 113},  // green
    {52, 152, 219},  // blue
    {155, 89, 182},  // purple
    {236, 112, 160}, // pink
    {149, 108, 72},  // brown
}};

inline constexpr int kHighestFaceItem = 5;

// Throws std::invalid_argument for a negative level.
LevelChoice ChooseForLevel(int level);

} // namespace tuft::tools
