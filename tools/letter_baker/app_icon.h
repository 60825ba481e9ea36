// The game's app icon: a level's finished creature (its reference picture - the letter in the
// level's colour with its face) centred on an opaque square of the page's background colour, as
// PNG bytes of any size. A maskable icon keeps the creature inside the middle circle a launcher
// may cut the icon to (four fifths of its side across); a plain one lets it fill the square as the
// reference picture fills its own. Same inputs, same bytes.
// Relies on letter_pictures.h (the creature's pixels and the PNG encoder).
#pragma once

#include "letter_bake/glyph_field.h"
#include "tools/item_baker/item_art.h"
#include "tools/item_baker/item_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tuft::tools {

// The share of the icon's side the reference picture's square takes.
inline constexpr float kPlainIconCreatureShare = 1.0f;
// The letter fills kGlyphFill of that square, so its extent stays within half the side: inside
// the maskable safe circle with room to spare for the face and the shading.
inline constexpr float kMaskableIconCreatureShare = 0.64f;

struct AppIconRequest {
    std::filesystem::path fontPath;
    std::uint32_t codepoint = 'T';
    // The level whose colour and face the creature wears.
    int level = 0;
    std::filesystem::path catalogueFile;
    int size = 192;
    bool maskable = false;
    Rgb8 background{0, 0, 0};
    std::filesystem::path out;
};

// Throws std::invalid_argument for a size below 16 or above 4096.
std::vector<std::uint8_t> AppIconPng(const GlyphField& field, Rgb8 wool, const ItemArt& face,
                                     Rgb8 background, int size, bool maskable);

// Reads the font and the catalogue, writes the icon to request.out; throws std::runtime_error
// for what cannot be read or written.
void BakeAppIcon(const AppIconRequest& request);

} // namespace tuft::tools
