// Baking the drawn characters of a TrueType font into one alpha bitmap: the fonts are read by
// the checked reader (truetype_face.h) and only the outlines it gives are rasterised, each in a
// box that holds all its points. The renderer's atlas uploads the result; loading a font bakes it
// once at the game's text height too, so a font that loads is one the game can draw.
// Relies on the checked reader and stb_truetype's rasteriser (compiled into this library).
#pragma once

#include "platform/content/font.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The pixel height the game bakes its text at.
inline constexpr float kTextBakeHeight = 64.0f;

struct BakedGlyph {
    float x0, y0, x1, y1; // bitmap texels, y down from the top row
    float xoff, yoff, xadvance;
};

struct GlyphBake {
    int side = 0;                      // the bitmap is side x side
    std::vector<std::uint8_t> topDown; // one byte of coverage per texel, top row first
    std::vector<BakedGlyph> glyphs;    // kDrawnCharCount, from kFirstDrawnChar
    float ascent = 0.0f;               // at the baked height; descent is negative
    float descent = 0.0f;
};

// The bake of `ttf` at `pixelHeight`, or nullopt with why it cannot be baked.
std::optional<GlyphBake> BakeGlyphs(std::span<const unsigned char> ttf, float pixelHeight,
                                    std::string& error);

} // namespace platform
