// Baking one letter into a content folder: the start and target meshes (glTF), the outline sprite
// with its settings (sized to the pad's square) and the reference picture (PNG, the finished
// creature in the level's colour with its face, from the item catalogue), and the level's
// record (levels/letters/<stem>.json: {"level", "letter", "record"}), from which the level table
// is assembled. Same inputs, same bytes: nothing depends on time, paths or a global generator.
//
// Orientation: the glTF is written as the letter is read (x right, y up, relief toward +z). The
// engine's reader mirrors x into its left-handed frame; the game's pad node then turns local x to
// world -x, local y to world +z and local z to world up, and the camera looks down with world +x
// to the right and +z up the screen, so the two mirrorings cancel and the player reads the letter
// the right way round.
// Relies on the rest of this folder and the item catalogue and drawings of tools/item_baker.
#pragma once

#include "tools/letter_baker/level_table.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tuft::tools {

struct BakeRequest {
    std::filesystem::path fontPath;
    std::uint32_t codepoint = 'A';
    int level = 0;
    std::filesystem::path contentRoot;
    bool dense = false;
    // The item catalogue the level's choice and face come from; empty: items/catalogue.json
    // of the content folder.
    std::filesystem::path catalogueFile;
};

struct BakeSummary {
    LevelFiles files;
    std::filesystem::path recordFile;
    int gridSize = 0;
    std::size_t vertexCount = 0;
    std::size_t listedCount = 0;
};

// Pixels of the outline sprite per world unit, so the sprite covers the pad's square exactly.
float OutlinePixelsPerUnit();

// Throws std::runtime_error (font, glyph or file problems) or std::invalid_argument (request).
BakeSummary BakeLetter(const BakeRequest& request);

// The codepoint of a one-character UTF-8 argument or of "U+XXXX"; throws std::invalid_argument.
std::uint32_t ParseLetter(const std::string& text);

} // namespace tuft::tools
