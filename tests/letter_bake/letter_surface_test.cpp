// The two surfaces: one grid in one order, the index list exactly the vertices that differ, the
// letter (and only it) raised, front faces toward +z, and a dense bake's listed vertex count.
#include "letter_bake/glyph_field.h"
#include "letter_bake/letter_surface.h"
#include "tests/letter_bake/baker_fixture.h"

namespace tuft::tools::testing {
namespace {

class LetterSurfaceTest : public BakerFixture {
protected:
    GlyphField Glyph(std::uint32_t codepoint) {
        return RasteriseGlyph(ReadFontFile(FontPath().string()), codepoint);
    }
};

TEST_F(LetterSurfaceTest, IndexListIsExactlyTheVerticesThatDiffer) {
    for (const std::uint32_t letter : {'A', 'I', 'O', 'W'}) {
        const LetterSurfaces s = BuildLetterSurfaces(Glyph(letter), kNormalGridSize, letter);
        ASSERT_EQ(s.start.size(), static_cast<std::size_t>(kNormalGridSize * kNormalGridSize));
        ASSERT_EQ(s.target.size(), s.start.size());
        std::vector<std::uint32_t> differing;
        for (std::size_t i = 0; i < s.start.size(); ++i) {
            // Same vertex in the same place of the pad: only the height may change.
            EXPECT_EQ(s.start[i][0], s.target[i][0]);
            EXPECT_EQ(s.start[i][1], s.target[i][1]);
            if (s.start[i] != s.target[i]) {
                differing.push_back(static_cast<std::uint32_t>(i));
            }
        }
        EXPECT_EQ(s.listed, differing) << static_cast<char>(letter);
        // A letter takes a real share of the pad, never all of it.
        EXPECT_GT(s.listed.size(), s.start.size() / 20) << static_cast<char>(letter);
        EXPECT_LT(s.listed.size(), s.start.size() / 2) << static_cast<char>(letter);
    }
}

TEST_F(LetterSurfaceTest, LetterRisesAboveTheTuftsWhereTheGlyphIs) {
    const GlyphField glyph = Glyph('I');
    const SurfaceShape shape;
    const LetterSurfaces s = BuildLetterSurfaces(glyph, kNormalGridSize, 'I', shape);
    const int middle = kNormalGridSize / 2;
    const auto centre = static_cast<std::size_t>(middle * kNormalGridSize + middle);
    const auto corner = std::size_t{0};
    EXPECT_GT(s.target[centre][2], shape.tuftHeight + shape.reliefHeight * 0.5f);
    EXPECT_EQ(s.target[corner], s.start[corner]);
    for (const Float3& p : s.start) {
        EXPECT_GE(p[2], 0.0f);
        EXPECT_LE(p[2], shape.tuftHeight);
    }
}

TEST_F(LetterSurfaceTest, TrianglesFaceUpAndTextureCoordinatesSpanTheSquare) {
    const LetterSurfaces s = BuildLetterSurfaces(Glyph('A'), 8, 1);
    ASSERT_EQ(s.triangles.size(), 7u * 7u * 6u);
    for (std::size_t t = 0; t < s.triangles.size(); t += 3) {
        const Float3& a = s.start[s.triangles[t]];
        const Float3& b = s.start[s.triangles[t + 1]];
        const Float3& c = s.start[s.triangles[t + 2]];
        const float crossZ = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        EXPECT_GT(crossZ, 0.0f) << "triangle " << t / 3;
    }
    // First vertex: bottom-left of the letter, which is the image's bottom row (v = 1 in glTF).
    EXPECT_EQ(s.uvs.front(), (Float2{0.0f, 1.0f}));
    EXPECT_EQ(s.uvs.back(), (Float2{1.0f, 0.0f}));
    EXPECT_LT(s.start.front()[0], 0.0f);
    EXPECT_LT(s.start.front()[1], 0.0f);
}

TEST_F(LetterSurfaceTest, DenseGridListsAtLeastTheMinimumEvenForTheNarrowestLetter) {
    const GlyphField glyph = Glyph('I');
    const int dense = DenseGridSize(glyph);
    EXPECT_GE(CountLetterVertices(glyph, dense), kDenseListedMinimum);
    EXPECT_LT(CountLetterVertices(glyph, dense - 1), kDenseListedMinimum + kDenseListedMinimum / 50)
        << "the dense grid should not be much larger than needed";
    // The count that sizes the dense grid is the listing the surfaces make.
    EXPECT_EQ(CountLetterVertices(glyph, kNormalGridSize),
              BuildLetterSurfaces(glyph, kNormalGridSize, 'I').listed.size());
}

TEST_F(LetterSurfaceTest, RefusesAGridTooSmallToHoldATriangle) {
    EXPECT_THROW(BuildLetterSurfaces(Glyph('A'), 1, 1), std::invalid_argument);
}

} // namespace
} // namespace tuft::tools::testing
