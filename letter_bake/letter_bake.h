// Baking one letter: a glyph of a font becomes a level - the start and target meshes (glTF, each
// with its .bin buffer), the outline sprite with its settings (sized to the pad's square), the
// reference picture (PNG, the finished creature in the level's colour with its face, from the item
// catalogue) and the level's record ({"level", "letter", "record"}, from which a level table is
// assembled). BakeLetterLevel does it all in memory and writes nothing; WriteBakedLetter puts a
// bake into a content folder; BakeLetter does both from files, as the content tool does. Same
// inputs, same bytes: nothing depends on time, paths or a global generator, so a level baked in
// the game equals the one the tool committed.
//
// Threads: a bake touches nothing but its inputs and its result (no shared state, no engine), so
// bakes may run on any thread, several at once, each with its own inputs or sharing const ones.
//
// Orientation: the glTF is written as the letter is read (x right, y up, relief toward +z). The
// engine's reader mirrors x into its left-handed frame; the game's pad node then turns local x to
// world -x, local y to world +z and local z to world up, and the camera looks down with world +x
// to the right and +z up the screen, so the two mirrorings cancel and the player reads the letter
// the right way round.
// Relies on the rest of this folder and the item catalogue and drawings of tools/item_baker.
#pragma once

#include "letter_bake/gltf_writer.h"
#include "letter_bake/level_table.h"
#include "tools/item_baker/item_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tuft::tools {

// What one letter bakes from. The font bytes and the catalogue are only read.
struct LetterBakeInputs {
    std::span<const std::uint8_t> font;
    const ItemCatalogue* catalogue = nullptr;
    std::uint32_t codepoint = 'A';
    // The level number the choice (colour, eyes, mouth) is made for, along the unlock order.
    int level = 0;
    bool dense = false;
    // Where the files will lie (content paths); empty: LevelFilesFor(codepoint, dense).
    LevelFiles files;
    // The meshes' name stem; empty: LetterStem(codepoint) (with "_dense" for a dense bake).
    std::string stem;
};

struct BakedLetter {
    std::uint32_t codepoint = 0;
    int level = 0;
    LevelFiles files;
    SurfaceGltf start;  // files.startMesh and its .bin
    SurfaceGltf target; // files.targetMesh and its .bin
    std::vector<std::uint8_t> outline;
    std::string outlineSettings; // files.outline + ".json"
    std::vector<std::uint8_t> reference;
    OrderedJson record; // {"level", "letter", "record"}
    std::string recordText;
    int gridSize = 0;
    std::size_t vertexCount = 0;
    std::vector<std::uint32_t> listed;
};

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

// The bake, in memory. Throws std::runtime_error (the font has no such glyph, or it covers no
// vertex of the pad) or std::invalid_argument (a negative level, no catalogue).
BakedLetter BakeLetterLevel(const LetterBakeInputs& inputs);

// The content path of a mesh's buffer: the .gltf's path with ".bin".
std::string BufferPath(const std::string& gltfPath);

// Writes the bake's files under `contentRoot` (each through a temporary file, the .bin before the
// .gltf naming it) and returns the record's file: levels/letters/<stem>.json.
std::filesystem::path WriteBakedLetter(const BakedLetter& baked,
                                       const std::filesystem::path& contentRoot);

// Reads the font and catalogue, bakes and writes. Throws std::runtime_error (font, glyph or file
// problems) or std::invalid_argument (request).
BakeSummary BakeLetter(const BakeRequest& request);

// The codepoint of a one-character UTF-8 argument or of "U+XXXX"; throws std::invalid_argument.
std::uint32_t ParseLetter(const std::string& text);

} // namespace tuft::tools
