// Baking and laying out glyphs; see font_atlas.h.
#include "platform/render/font_atlas.h"

#include "platform/content/font.h"

#include <algorithm>
#include <stb_truetype.h>

namespace platform::render {

// Bakes a font into a square alpha bitmap plus a glyph table, then turns text into quads by
// looking up that table. Bake must succeed before the layout calls give anything but 0. It writes
// the members only after its last failure return, so a failed bake leaves an earlier atlas usable.
// Glyph boxes stay y down as baked while the stored bitmap is flipped, and LayoutLine reconciles
// the two.
std::string FontAtlas::Bake(std::span<const unsigned char> ttf, float pixelHeight) {
    // The reader trusts the tables it is given, so bytes are checked before it sees them.
    if (std::string why = CheckTrueType(ttf); !why.empty()) {
        return why;
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
        return "not a TrueType font";
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);

    std::vector<stbtt_bakedchar> baked(kCharCount);
    std::vector<std::uint8_t> topDown;
    int side = 256;
    // Tries 256, 512 and so on up to 4096. A result of zero or less means not all glyphs fitted;
    // if no size works, side leaves the loop at 8192, which the check below detects.
    for (; side <= 4096; side *= 2) {
        topDown.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        const int result = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, topDown.data(), side,
                                                side, kFirstChar, kCharCount, baked.data());
        if (result > 0) {
            break;
        }
    }
    if (side > 4096) {
        return "glyphs do not fit a 4096 x 4096 atlas at this size";
    }
    m_width = side;
    m_height = side;
    m_pixels.resize(topDown.size());
    const auto rowBytes = static_cast<std::size_t>(side);
    for (std::size_t y = 0; y < rowBytes; ++y) {
        // Reverses the row order: at side 256, row 0 lands in row 255.
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    m_pixels.begin() + static_cast<std::ptrdiff_t>((rowBytes - 1 - y) * rowBytes));
    }
    m_glyphs.clear();
    for (const stbtt_bakedchar& c : baked) {
        m_glyphs.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0),
                            static_cast<float>(c.x1), static_cast<float>(c.y1), c.xoff, c.yoff,
                            c.xadvance});
    }
    m_pixelHeight = pixelHeight;
    // Font units become pixels here: ascent 800 and descent -200 at height 32 give scale 0.032, so
    // 25.6 and -6.4.
    m_ascent = static_cast<float>(ascent) * scale;
    m_descent = static_cast<float>(descent) * scale;
    return {};
}

// The result is a valid index into a baked glyph table: 'A' (65) gives 33, while byte 200 falls
// back to '?' at 31.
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
        // A glyph with an empty box, such as the space, adds no quad but still advances, so `out`
        // may grow by fewer entries than the line has characters.
        if (g.x1 > g.x0) {
            // With yoff -20, box height 16 and k 0.5, the quad spans y from 2 to 10 above the
            // baseline.
            GlyphQuad quad;
            // Baked offsets are y down; the engine's pixels are y up.
            quad.min = {x + g.xoff * k, -(g.yoff + (g.y1 - g.y0)) * k};
            quad.max = {x + (g.xoff + (g.x1 - g.x0)) * k, -g.yoff * k};
            // The box's lower edge y1 maps to the smaller v because the bitmap was flipped: y0 10
            // and y1 26 in a 256 atlas give v from about 0.898 to 0.961.
            quad.uvMin = {g.x0 / w, 1.0f - g.y1 / h};
            quad.uvMax = {g.x1 / w, 1.0f - g.y0 / h};
            out.push_back(quad);
        }
        x += g.xadvance * k;
    }
    return x;
}

// Sums advances at the baked size and scales once, matching LayoutLine's return value up to
// rounding without building quads.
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
