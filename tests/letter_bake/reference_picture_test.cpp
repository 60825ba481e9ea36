// A level's reference picture shows the finished creature: inside the letter it is the level's
// wool colour from the catalogue, and the level's face is drawn on it, mostly on the letter.
#include "letter_bake/letter_bake.h"
#include "letter_bake/letter_pictures.h"
#include "letter_bake/level_choice.h"
#include "platform/content/png_texture_reader.h"
#include "tests/letter_bake/baker_fixture.h"

#include <cmath>

namespace tuft::tools::testing {
namespace {

class ReferencePictureTest : public BakerFixture, public ::testing::WithParamInterface<int> {};

std::array<int, 4> PixelBytes(const platform::Texture2D& texture, int x, int row) {
    // The texture's row 0 is the image's bottom row.
    const platform::Rgba c = texture.GetPixel(x, texture.Height() - 1 - row);
    return {
        static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
        static_cast<int>(std::lround(c.b * 255.0f)), static_cast<int>(std::lround(c.a * 255.0f))};
}

TEST_P(ReferencePictureTest, ShowsTheLetterInTheLevelsColourWithItsFace) {
    const int level = GetParam();
    const auto letter = static_cast<std::uint32_t>('A' + level);
    const auto root = Folder("content");
    const BakeSummary summary =
        BakeLetter({FontPath(), letter, level, root, false, CataloguePath()});
    const std::string png = ReadWholeFile(root / summary.files.reference);
    const std::vector<unsigned char> bytes(png.begin(), png.end());
    const auto picture = platform::ReadPngTexture(bytes, "reference");

    const ItemCatalogue catalogue = ReadItemCatalogue(CataloguePath());
    const LevelChoice choice = ChooseForLevel(catalogue, level);
    const Rgb8 wool = catalogue.colours[static_cast<std::size_t>(choice.colour)].Bytes();
    const GlyphField field = RasteriseGlyph(ReadFontFile(FontPath().string()), letter);
    ASSERT_EQ(picture->Width(), field.size);

    // Deep inside the letter the wool is unshaded, so its pixels are the colour itself, except
    // where the face covers them.
    int deep = 0;
    int woolColoured = 0;
    int outsideOpaque = 0;
    for (int row = 0; row < field.size; ++row) {
        for (int x = 0; x < field.size; ++x) {
            const auto p = PixelBytes(*picture, x, row);
            if (field.BlurredAt(x, row) >= 0.95f) {
                ++deep;
                woolColoured +=
                    p[0] == wool[0] && p[1] == wool[1] && p[2] == wool[2] && p[3] == 255;
            } else if (field.CoverageAt(x, row) == 0.0f && p[3] > 0) {
                ++outsideOpaque;
            }
        }
    }
    ASSERT_GT(deep, 500);
    EXPECT_GT(woolColoured, deep * 7 / 10) << "most of the letter is the level's colour";
    EXPECT_LT(woolColoured, deep) << "the face covers part of the letter";

    // The face: where it is drawn, the picture differs from the faceless letter; little of it
    // hangs off the letter.
    const Point2 at = FacePlacement(field);
    const int fx = static_cast<int>(at[0]);
    const int fy = static_cast<int>(at[1]);
    float around = 0.0f;
    int counted = 0;
    for (int y = fy - 30; y <= fy + 30; ++y) {
        for (int x = fx - 30; x <= fx + 30; ++x) {
            if (x >= 0 && y >= 0 && x < field.size && y < field.size) {
                around += field.CoverageAt(x, y);
                ++counted;
            }
        }
    }
    EXPECT_GT(around / static_cast<float>(counted), 0.4f) << "the face sits on the letter";
    EXPECT_GT(outsideOpaque, 0);
    EXPECT_LT(outsideOpaque, deep / 4);
}

INSTANTIATE_TEST_SUITE_P(Letters, ReferencePictureTest, ::testing::Values(0, 7, 14, 22, 25),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(1, static_cast<char>('A' + param.param));
                         });

} // namespace
} // namespace tuft::tools::testing
