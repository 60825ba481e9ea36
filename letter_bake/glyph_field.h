// A letter's shape as a square raster: the glyph's coverage, centred in the pad's square with a
// margin, and a blurred copy of it from which the soft relief and the letter's extent are read.
// Row 0 is the top of the letter, as in an image. Relies on stb_truetype (compiled in the .cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tuft::tools {

struct GlyphField {
    int size = 0;                // pixels per side
    std::vector<float> coverage; // 0..1, size * size, row-major, top row first
    std::vector<float> blurred;  // coverage after a soft blur, same layout

    float CoverageAt(int x, int y) const {
        return coverage[static_cast<std::size_t>(y * size + x)];
    }
    float BlurredAt(int x, int y) const { return blurred[static_cast<std::size_t>(y * size + x)]; }
    // Bilinear sample of the blurred field at (u, v) in 0..1 over the square, v up (0 = bottom).
    float SampleBlurred(float u, float v) const;
};

// Pixels per side of the field every bake uses.
inline constexpr int kGlyphFieldSize = 256;
// The share of the square the glyph's larger side takes.
inline constexpr float kGlyphFill = 0.76f;

// Rasterises `codepoint` from the TrueType font bytes. Throws std::runtime_error when the font
// cannot be read or has no such glyph (or the glyph is empty, like a space).
GlyphField RasteriseGlyph(std::span<const std::uint8_t> fontBytes, std::uint32_t codepoint,
                          int size = kGlyphFieldSize);

// Whether the font draws `codepoint`: it has a glyph for it with an outline (a space has none).
// False for bytes that are not a TrueType font.
bool FontDrawsGlyph(std::span<const std::uint8_t> fontBytes, std::uint32_t codepoint);

// The font file's bytes; throws std::runtime_error naming the file when it cannot be read.
std::vector<std::uint8_t> ReadFontFile(const std::string& path);

} // namespace tuft::tools
