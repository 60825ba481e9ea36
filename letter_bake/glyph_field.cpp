// Glyph rasterisation. stb_truetype is compiled here with static linkage so the tool's copy never
// meets the engine's (platform/content) in a binary that links both.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "letter_bake/glyph_field.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>
#include <stdexcept>

namespace tuft::tools {
namespace {

// One pass of a box blur along rows then columns; two passes approach a gaussian.
void BoxBlur(std::vector<float>& field, int size, int radius) {
    // The row pass writes to scratch so that it keeps reading unblurred neighbours; the column
    // pass then reads scratch and writes back into the field.
    std::vector<float> scratch(field.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    auto at = [size](int x, int y) { return static_cast<std::size_t>(y * size + x); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                // Past an edge the border pixel is repeated, so there are still 2 * radius + 1
                // samples and a uniform area keeps its value. With radius 2, x = 0 reads columns
                // 0, 0, 0, 1 and 2.
                sum += field[at(std::clamp(x + k, 0, size - 1), y)];
            }
            scratch[at(x, y)] = sum * norm;
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                sum += scratch[at(x, std::clamp(y + k, 0, size - 1))];
            }
            field[at(x, y)] = sum * norm;
        }
    }
}

} // namespace

float GlyphField::SampleBlurred(float u, float v) const {
    // Pixel centres sit at half-pixel offsets; v runs up while rows run down.
    const float px =
        std::clamp(u * static_cast<float>(size) - 0.5f, 0.0f, static_cast<float>(size - 1));
    // For a size of 256, v = 1 gives -0.5, clamped to the top row 0, and v = 0.5 gives 127.5,
    // halfway between rows 127 and 128.
    const float py = std::clamp((1.0f - v) * static_cast<float>(size) - 0.5f, 0.0f,
                                static_cast<float>(size - 1));
    const int x0 = static_cast<int>(px);
    const int y0 = static_cast<int>(py);
    // On the last column or row the neighbour is the pixel itself, so the blend below stays inside
    // the field.
    const int x1 = std::min(x0 + 1, size - 1);
    const int y1 = std::min(y0 + 1, size - 1);
    const float fx = px - static_cast<float>(x0);
    const float fy = py - static_cast<float>(y0);
    const float top = BlurredAt(x0, y0) + (BlurredAt(x1, y0) - BlurredAt(x0, y0)) * fx;
    const float bottom = BlurredAt(x0, y1) + (BlurredAt(x1, y1) - BlurredAt(x0, y1)) * fx;
    return top + (bottom - top) * fy;
}

namespace {

bool OpenFont(std::span<const std::uint8_t> fontBytes, stbtt_fontinfo& font) {
    // stb_truetype takes a pointer without a length, so an empty span has to be turned away before
    // the call. The opened font keeps pointing into these bytes, which must outlive it.
    const int offset = fontBytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontBytes.data(), 0);
    return offset >= 0 && stbtt_InitFont(&font, fontBytes.data(), offset) != 0;
}

// The glyph drawing `codepoint` and its box, or 0 when the font has none with an outline.
int VisibleGlyph(const stbtt_fontinfo& font, std::uint32_t codepoint, int& x0, int& y0, int& x1,
                 int& y1) {
    // Values past the Unicode range become glyph 0, the font's own missing-glyph entry, which is
    // treated as not found below.
    const int glyph =
        codepoint > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
    // The box is compared only after stbtt_GetGlyphBox has reported success, since a glyph without
    // an outline leaves it unset.
    if (glyph == 0 || stbtt_GetGlyphBox(&font, glyph, &x0, &y0, &x1, &y1) == 0 || x1 <= x0 ||
        y1 <= y0) {
        return 0;
    }
    return glyph;
}

} // namespace

bool FontDrawsGlyph(std::span<const std::uint8_t> fontBytes, std::uint32_t codepoint) {
    stbtt_fontinfo font;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    return OpenFont(fontBytes, font) && VisibleGlyph(font, codepoint, x0, y0, x1, y1) != 0;
}

GlyphField RasteriseGlyph(std::span<const std::uint8_t> fontBytes, std::uint32_t codepoint,
                          int size) {
    stbtt_fontinfo font;
    if (!OpenFont(fontBytes, font)) {
        throw std::runtime_error("not a TrueType font");
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const int glyph = VisibleGlyph(font, codepoint, x0, y0, x1, y1);
    if (glyph == 0) {
        throw std::runtime_error("the font has no visible glyph for U+" +
                                 std::to_string(codepoint));
    }
    // The longer side sets the scale for both axes, which keeps the proportions. At size 256 it
    // spans 0.76 * 256 = 194.56 pixels, so a box of 1000 by 1400 font units scales by about 0.139
    // and is about 139 pixels wide.
    const float scale =
        kGlyphFill * static_cast<float>(size) / static_cast<float>(std::max(x1 - x0, y1 - y0));
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&font, glyph, scale, scale, &bx0, &by0, &bx1, &by1);
    const int width = bx1 - bx0;
    const int height = by1 - by0;
    // Rows are packed without gaps: the width is also passed as the stride, and the copy below
    // indexes by y * width + x.
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(width * height));
    stbtt_MakeGlyphBitmap(&font, bitmap.data(), width, height, width, scale, scale, glyph);

    GlyphField field;
    field.size = size;
    field.coverage.assign(static_cast<std::size_t>(size * size), 0.0f);
    // Centres the glyph's own box, not its advance or baseline. A bitmap 140 pixels wide in a
    // field of 256 starts at column 58.
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int fx = left + x;
            const int fy = top + y;
            // Rounding to whole pixels can make the bitmap larger than a very small field; what
            // sticks out is dropped.
            if (fx >= 0 && fx < size && fy >= 0 && fy < size) {
                field.coverage[static_cast<std::size_t>(fy * size + fx)] =
                    static_cast<float>(bitmap[static_cast<std::size_t>(y * width + x)]) / 255.0f;
            }
        }
    }
    // The blur works in place, so it gets a copy and the coverage keeps its sharp edge.
    field.blurred = field.coverage;
    // The radius grows with the field so the softness keeps its share of the letter: 256 / 96
    // gives 2. Sizes below 192 use 1.
    const int radius = std::max(1, size / 96);
    BoxBlur(field.blurred, size, radius);
    BoxBlur(field.blurred, size, radius);
    return field;
}

std::vector<std::uint8_t> ReadFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot open the font");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Reading to the end is expected to stop the stream, so only bad() counts as a failure. An
    // empty file comes back as no bytes, which OpenFont later refuses.
    if (in.bad()) {
        throw std::runtime_error(path + ": cannot read the font");
    }
    return bytes;
}

} // namespace tuft::tools
