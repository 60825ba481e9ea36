// Baking and laying out glyphs; see font_atlas.h.
#include "platform/render/font_atlas.h"

#include "platform/content/glyph_bake.h"

#include <algorithm>
#include <optional>

namespace platform::render {

// Failure returns before any member is written, so an atlas baked earlier stays usable; success
// replaces it whole.
std::string FontAtlas::Bake(std::span<const unsigned char> ttf, float pixelHeight) {
    std::string error;
    const std::optional<GlyphBake> bake = BakeGlyphs(ttf, pixelHeight, error);
    if (!bake) {
        return error;
    }
    m_width = bake->side;
    m_height = bake->side;
    m_pixels.resize(bake->topDown.size());
    const auto rowBytes = static_cast<std::size_t>(bake->side);
    // Rows are copied in reverse because the bake is top row first and Pixels() is bottom row
    // first: with a side of 256, source row 0 lands in row 255.
    for (std::size_t y = 0; y < rowBytes; ++y) {
        std::copy_n(bake->topDown.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    m_pixels.begin() + static_cast<std::ptrdiff_t>((rowBytes - 1 - y) * rowBytes));
    }
    // Cleared so that a second bake does not append behind the old glyphs, which GlyphIndex would
    // then still find.
    m_glyphs.clear();
    for (const BakedGlyph& c : bake->glyphs) {
        m_glyphs.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance});
    }
    m_pixelHeight = pixelHeight;
    m_ascent = bake->ascent;
    m_descent = bake->descent;
    return {};
}

int FontAtlas::GlyphIndex(unsigned char c) const {
    const int index = static_cast<int>(c) - kFirstChar;
    if (index < 0 || index >= kCharCount) {
        return '?' - kFirstChar;
    }
    return index;
}

float FontAtlas::LayoutLine(std::string_view line, float pixelHeight,
                            std::vector<GlyphQuad>& out) const {
    if (!Ready()) {
        return 0.0f;
    }
    const float k = pixelHeight / m_pixelHeight;
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    float x = 0.0f;
    for (const char ch : line) {
        const Glyph& g =
            m_glyphs[static_cast<std::size_t>(GlyphIndex(static_cast<unsigned char>(ch)))];
        // A glyph without width gets no quad but still advances the pen below.
        if (g.x1 > g.x0) {
            // With k = 1, yoff = -10 and a glyph 12 texels high, the quad runs from y = -2 to y =
            // 10.
            GlyphQuad quad;
            // Baked offsets are y down; the engine's pixels are y up.
            quad.min = {x + g.xoff * k, -(g.yoff + (g.y1 - g.y0)) * k};
            quad.max = {x + (g.xoff + (g.x1 - g.x0)) * k, -g.yoff * k};
            // The glyph's lower edge y1 gives the smaller v: for h = 256, y0 = 64 and y1 = 128, v
            // runs from 0.5 to 0.75.
            quad.uvMin = {g.x0 / w, 1.0f - g.y1 / h};
            quad.uvMax = {g.x1 / w, 1.0f - g.y0 / h};
            out.push_back(quad);
        }
        x += g.xadvance * k;
    }
    return x;
}

// Sums the same advances as LayoutLine but scales once at the end, so the two widths can differ by
// rounding.
float FontAtlas::MeasureLine(std::string_view line, float pixelHeight) const {
    if (!Ready()) {
        return 0.0f;
    }
    float x = 0.0f;
    for (const char ch : line) {
        x +=
            m_glyphs[static_cast<std::size_t>(GlyphIndex(static_cast<unsigned char>(ch)))].xadvance;
    }
    return x * pixelHeight / m_pixelHeight;
}

} // namespace platform::render
