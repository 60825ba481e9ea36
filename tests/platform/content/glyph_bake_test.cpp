// Baking the glyphs of forged fonts: the fonts the font fuzzer once crashed the bake with (kept
// as its seeds) are each refused with a reason or baked with every glyph inside the bitmap, at
// the fuzzer's size and at the game's.
#include "platform/content/glyph_bake.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(GlyphBake, ForgedFontsAreRefusedOrBakedInsideTheBitmap) {
    std::size_t forged = 0;
    std::size_t refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TUFT_FONT_SEEDS)) {
        if (entry.path().filename().string().rfind("forged-", 0) != 0) {
            continue;
        }
        ++forged;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> font{std::istreambuf_iterator<char>(in), {}};
        for (const float height : {12.0f, kTextBakeHeight}) {
            std::string error;
            const std::optional<GlyphBake> bake = BakeGlyphs(font, height, error);
            if (!bake) {
                EXPECT_NE(error, "") << entry.path();
                refused += height == kTextBakeHeight;
                continue;
            }
            ASSERT_EQ(bake->glyphs.size(), static_cast<std::size_t>(kDrawnCharCount));
            ASSERT_EQ(bake->topDown.size(), static_cast<std::size_t>(bake->side * bake->side));
            const auto side = static_cast<float>(bake->side);
            for (const BakedGlyph& g : bake->glyphs) {
                EXPECT_TRUE(g.x0 >= 0.0f && g.x0 <= g.x1 && g.x1 <= side && g.y0 >= 0.0f &&
                            g.y0 <= g.y1 && g.y1 <= side)
                    << entry.path();
            }
        }
    }
    EXPECT_GE(forged, 10u) << "the forged seeds are in " << TUFT_FONT_SEEDS;
    EXPECT_GT(refused, 0u);
}

} // namespace
} // namespace platform
