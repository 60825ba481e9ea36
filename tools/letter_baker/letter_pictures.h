// The level's two pictures of its letter, as PNG bytes the size of the glyph field:
// - the outline sprite: the letter's outline as a soft light line on a transparent ground, laid
//   over the pad (it shows the player where to felt);
// - the reference picture: the letter filled with the level's correct colour, lightly shaded at
//   its edge, on a transparent ground (the face is drawn onto it once eyes and mouths exist).
// Both are upright (first row = top of the letter). Relies on stb_image_write (compiled in the
// .cpp), whose encoder depends only on the pixels, so the same field gives the same bytes.
#pragma once

#include "tools/letter_baker/glyph_field.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tuft::tools {

using Rgb8 = std::array<std::uint8_t, 3>;

std::vector<std::uint8_t> OutlinePng(const GlyphField& field);
std::vector<std::uint8_t> ReferencePng(const GlyphField& field, Rgb8 colour);

// RGBA pixels to PNG; throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace tuft::tools
