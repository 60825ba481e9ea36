// `FontAtlas`: the printable ASCII glyphs of a TrueType font baked once into an alpha bitmap, and
// the placing of a line of text as one textured quad per glyph.
//
// The atlas is baked at one pixel height and scaled for every text size, which keeps a single
// texture for all labels; text sizes near the baked one look best. Characters outside the baked
// range (any byte of a multi-byte UTF-8 sequence included) are drawn as '?', so text never
// silently loses letters. CPU only: the renderer uploads Pixels(). Relies on the content
// library's glyph bake (glyph_bake.h: the font read by its checked reader, only the outlines it
// gives rasterised) and the math types.
#pragma once

#include "platform/content/font.h"
#include "platform/math/vec2.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

struct GlyphQuad {
    // Corners in pixels, y up, relative to the line's baseline origin.
    Vec2 min;
    Vec2 max;
    // Atlas coordinates, v = 0 at the bitmap's bottom row.
    Vec2 uvMin;
    Vec2 uvMax;
};

class FontAtlas {
public:
    static constexpr int kFirstChar = kFirstDrawnChar;
    static constexpr int kCharCount = kDrawnCharCount;

    // Bakes `ttf` at `pixelHeight`; an empty string on success, else why it could not.
    std::string Bake(std::span<const unsigned char> ttf, float pixelHeight);
    bool Ready() const { return !m_pixels.empty(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // One byte of coverage per texel, bottom row first.
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    float BakedPixelHeight() const { return m_pixelHeight; }
    // Distance from the baseline to the top of the tallest glyph and to the bottom of the lowest,
    // at the baked height (descent is negative).
    float Ascent() const { return m_ascent; }
    float Descent() const { return m_descent; }

    // Appends the quads of `line` drawn at `pixelHeight`, starting at x = 0 on the baseline, and
    // returns the advance width of the whole line.
    float LayoutLine(std::string_view line, float pixelHeight, std::vector<GlyphQuad>& out) const;
    float MeasureLine(std::string_view line, float pixelHeight) const;

private:
    struct Glyph {
        float x0, y0, x1, y1; // atlas texels, y down from the top row
        float xoff, yoff, xadvance;
    };
    int GlyphIndex(unsigned char c) const;

    std::vector<Glyph> m_glyphs;
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    float m_pixelHeight = 0.0f;
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
};

} // namespace platform::render
