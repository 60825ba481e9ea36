// Baking the drawn glyphs; see glyph_bake.h.
#include "platform/content/glyph_bake.h"

#include "platform/content/truetype_face.h"

#include <algorithm>
#include <cmath>
#include <stb_truetype.h>

namespace platform {

namespace {

// One glyph ready to rasterise: its outline in the rasteriser's form and its box in pixels.
struct BakeGlyph {
    // Outline points in unscaled font units with y up; the scale is applied only when PackGlyphs
    // rasterises them.
    std::vector<stbtt_vertex> vertices;
    // Measured from the glyph's origin on the baseline, so y0 is negative for a glyph that rises
    // above it.
    int x0 = 0; // pixel box, y down
    int y0 = 0;
    int width = 0;
    int height = 0;
    float advance = 0.0f;
};

// Bounds three things: the requested pixel height, each glyph's box and the side of the bitmap.
constexpr int kLargestAtlas = 4096;

// Places the glyphs in rows on a `side` x `side` bitmap and draws them, as the rasteriser's own
// baking does; false when they do not fit.
bool PackGlyphs(const std::vector<BakeGlyph>& glyphs, float scale, int side,
                std::vector<std::uint8_t>& topDown, std::vector<stbtt_bakedchar>& baked) {
    // Clears the bitmap on every call, so what a failed smaller attempt drew does not remain in
    // the next one.
    topDown.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    int x = 1;
    int y = 1;
    int bottom = 1;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const BakeGlyph& g = glyphs[i];
        // A glyph needs a free column on both sides. One that is too wide for an empty row fails
        // here, since moving to a new row could not help.
        if (g.width + 2 > side) {
            return false;
        }
        // With side 256, x 200 and width 55, the sum is 256, so the glyph moves to a new row;
        // width 54 would still fit.
        if (x + g.width + 1 >= side) {
            y = bottom;
            x = 1;
        }
        if (y + g.height + 1 >= side) {
            return false;
        }
        // A glyph without area, such as a space, draws nothing but still gets its entry below,
        // because its advance is needed.
        if (g.width > 0 && g.height > 0 && !g.vertices.empty()) {
            // A window onto the atlas: the pixel pointer starts at the glyph's corner, while the
            // stride stays the full side so that each row lands in the right place.
            stbtt__bitmap bitmap;
            bitmap.w = g.width;
            bitmap.h = g.height;
            bitmap.stride = side;
            bitmap.pixels = topDown.data() + static_cast<std::size_t>(x) +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(side);
            // The vertices are the rasteriser's input only, never changed by it.
            auto* vertices = const_cast<stbtt_vertex*>(g.vertices.data());
            // The curves are flattened to within 0.35 pixels. Passing x0 and y0 moves the glyph's
            // box to the window's corner, and the 1 flips the y-up outline into the top-down
            // bitmap.
            stbtt_Rasterize(&bitmap, 0.35f, vertices, static_cast<int>(g.vertices.size()), scale,
                            scale, 0.0f, 0.0f, g.x0, g.y0, 1, nullptr);
        }
        stbtt_bakedchar& c = baked[i];
        c.x0 = static_cast<unsigned short>(x);
        c.y0 = static_cast<unsigned short>(y);
        c.x1 = static_cast<unsigned short>(x + g.width);
        c.y1 = static_cast<unsigned short>(y + g.height);
        c.xadvance = g.advance;
        c.xoff = static_cast<float>(g.x0);
        c.yoff = static_cast<float>(g.y0);
        x += g.width + 1;
        // The next row starts one texel below the tallest glyph placed so far, not below the last
        // one.
        bottom = std::max(bottom, y + g.height + 1);
    }
    return true;
}

} // namespace

// Prepares every outline and pixel box once, then tries growing atlas sizes, which is possible
// because the scale does not depend on the side. Each failure returns nullopt with `error` set.
std::optional<GlyphBake> BakeGlyphs(std::span<const unsigned char> ttf, float pixelHeight,
                                    std::string& error) {
    // The rasteriser trusts what it is given, so the font is read by the checked reader and the
    // rasteriser sees only outlines and boxes that reader has checked.
    if (error = CheckTrueType(ttf); !error.empty()) {
        return std::nullopt;
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(pixelHeight > 0.0f && pixelHeight <= static_cast<float>(kLargestAtlas))) {
        error = "a pixel height of " + std::to_string(pixelHeight) + " cannot be baked";
        return std::nullopt;
    }
    const std::optional<TrueTypeFace> face = TrueTypeFace::Open(ttf, error);
    if (!face) {
        return std::nullopt;
    }
    // Descent is negative, so the difference is the full line height: ascent 1900 and descent -500
    // at 64 pixels give 64 / 2400, about 0.027 pixels per font unit.
    const float scale = pixelHeight / static_cast<float>(face->Ascent() - face->Descent());

    std::vector<BakeGlyph> glyphs(kDrawnCharCount);
    for (int i = 0; i < kDrawnCharCount; ++i) {
        // A character the font does not map is baked as glyph 0, by TrueType convention the
        // missing-glyph shape.
        const int glyph = face->GlyphIndex(kFirstDrawnChar + i).value_or(0);
        std::optional<GlyphOutline> outline = face->Outline(glyph, error);
        if (!outline) {
            return std::nullopt;
        }
        BakeGlyph& g = glyphs[static_cast<std::size_t>(i)];
        const GlyphBox& box = outline->box;
        // Converting an out-of-range float to int is undefined, so the value is clamped first; the
        // limit also keeps the width and height subtractions from overflowing.
        const auto pixel = [](float value) {
            return static_cast<int>(std::clamp(value, -1e6f, 1e6f));
        };
        // Low edges round down and high edges up, so the box covers every partly touched pixel.
        // Negating y swaps top and bottom: at scale 0.025, font y from 0 to 1450 gives y0 =
        // floor(-36.25) = -37, y1 = 0 and height 37.
        g.x0 = pixel(std::floor(static_cast<float>(box.x0) * scale));
        g.y0 = pixel(std::floor(static_cast<float>(-box.y1) * scale));
        const int x1 = pixel(std::ceil(static_cast<float>(box.x1) * scale));
        const int y1 = pixel(std::ceil(static_cast<float>(-box.y0) * scale));
        g.width = x1 - g.x0;
        g.height = y1 - g.y0;
        if (g.width > kLargestAtlas || g.height > kLargestAtlas) {
            error = "glyph " + std::to_string(glyph) + " is too large to bake at this size";
            return std::nullopt;
        }
        g.advance = scale * static_cast<float>(face->Advance(glyph));
        g.vertices.reserve(outline->steps.size());
        for (const OutlineStep& step : outline->steps) {
            stbtt_vertex v{};
            v.x = step.x;
            v.y = step.y;
            v.cx = step.cx;
            v.cy = step.cy;
            // The number is passed on unchanged, so the step kinds must have the same values as
            // the rasteriser's vertex types.
            v.type = static_cast<unsigned char>(step.kind);
            g.vertices.push_back(v);
        }
    }

    std::vector<stbtt_bakedchar> baked(kDrawnCharCount);
    std::vector<std::uint8_t> topDown;
    int side = 256;
    // Tries 256, 512, 1024, 2048 and 4096. If none fits, the loop leaves side at 8192, which the
    // check after it detects.
    for (; side <= kLargestAtlas; side *= 2) {
        if (PackGlyphs(glyphs, scale, side, topDown, baked)) {
            break;
        }
    }
    if (side > kLargestAtlas) {
        error = "glyphs do not fit a 4096 x 4096 atlas at this size";
        return std::nullopt;
    }
    GlyphBake result;
    result.side = side;
    result.topDown = std::move(topDown);
    for (const stbtt_bakedchar& c : baked) {
        result.glyphs.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0),
                                 static_cast<float>(c.x1), static_cast<float>(c.y1), c.xoff, c.yoff,
                                 c.xadvance});
    }
    result.ascent = static_cast<float>(face->Ascent()) * scale;
    result.descent = static_cast<float>(face->Descent()) * scale;
    return result;
}

} // namespace platform
