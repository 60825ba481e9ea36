// The level's two pictures of its letter, as PNG bytes the size of the glyph field:
// - the outline sprite: the letter's outline as a soft light line on a transparent ground, laid
//   over the pad (it shows the player where to felt);
// - the reference picture: the finished creature - the letter filled with the level's correct
//   colour, lightly shaded at its edge, with the level's face (the item drawings the player picks
//   from) where the letter holds it best, on a transparent ground.
// Both are upright (first row = top of the letter). Relies on stb_image_write (compiled in the
// .cpp), whose encoder depends only on the pixels, so the same field gives the same bytes.
#pragma once

#include "letter_bake/glyph_field.h"
#include "tools/item_baker/art_canvas.h"
#include "tools/item_baker/item_art.h"
#include "tools/item_baker/item_catalogue.h"

#include <cstdint>
#include <vector>

namespace tuft::tools {

std::vector<std::uint8_t> OutlinePng(const GlyphField& field);
std::vector<std::uint8_t> ReferencePng(const GlyphField& field, Rgb8 colour, const ItemArt& face);
// The reference picture's pixels, before encoding (the app icon draws the same creature).
ArtCanvas ReferenceCanvas(const GlyphField& field, Rgb8 colour, const ItemArt& face);

// The face's scale on the reference picture, in pixels per world unit of the drawing: larger than
// the pad's own scale so the face reads at the small size the picture is shown.
inline constexpr float kReferenceFaceScale = 100.0f;

// Where the face goes on the reference picture: the pixel of the face's origin at which the
// letter covers most of the room a face takes, nearest the letter's middle among near-equals.
// It depends on the letter alone, so every face of a letter sits in the same place.
Point2 FacePlacement(const GlyphField& field);

// RGBA pixels to PNG; throws std::runtime_error when the encoder fails.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace tuft::tools
