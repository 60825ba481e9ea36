// The flat geometry of UI images: how much of the rectangle a fill shows and how corner colours
// shade it. Area is measured from the triangles themselves, so any fill method can be compared
// with the fraction it should show.
#include "platform/render/quad_builder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace platform::render {
namespace {

float Area(const std::vector<FlatVertex>& v) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const float ax = v[i + 1].x - v[i].x;
        const float ay = v[i + 1].y - v[i].y;
        const float bx = v[i + 2].x - v[i].x;
        const float by = v[i + 2].y - v[i].y;
        area += std::abs(ax * by - ay * bx) * 0.5f;
    }
    return area;
}

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
};

std::string CaseName(const FillCase& c) {
    std::string name(EnumNamesOf(FillMethod{})[static_cast<std::size_t>(c.method)].name);
    name += "From" + std::to_string(c.origin) + (c.clockwise ? "Clockwise" : "Anticlockwise");
    name += "At" + std::to_string(static_cast<int>(std::lround(c.amount * 100.0f))) + "Percent";
    return name;
}

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << CaseName(c);
}

class FillArea : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillArea, ShowsTheFilledFractionOfTheRectangle) {
    const FillCase c = GetParam();
    const Rect rect{10.0f, 20.0f, 200.0f, 100.0f};
    std::vector<FlatVertex> out;
    AppendFilled(out, rect, {0.0f, 0.0f, 1.0f, 1.0f}, Uniform(Rgba::White), c.method, c.amount,
                 c.origin, c.clockwise);
    // Radial sweeps do not cover the rectangle evenly by angle, except at the quarter marks and
    // at full; the cases use amounts where angle and area agree.
    EXPECT_NEAR(Area(out), rect.width * rect.height * c.amount, 0.01f * rect.width * rect.height);
    for (const FlatVertex& v : out) {
        EXPECT_GE(v.x, rect.x - 1e-3f);
        EXPECT_LE(v.x, rect.x + rect.width + 1e-3f);
        EXPECT_GE(v.y, rect.y - 1e-3f);
        EXPECT_LE(v.y, rect.y + rect.height + 1e-3f);
        // Texture coordinates follow the position inside the rectangle.
        EXPECT_NEAR(v.u, (v.x - rect.x) / rect.width, 1e-4f);
        EXPECT_NEAR(v.v, (v.y - rect.y) / rect.height, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, FillArea,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.3f},
                                           FillCase{FillMethod::Horizontal, 1, true, 0.7f},
                                           FillCase{FillMethod::Vertical, 0, false, 0.5f},
                                           FillCase{FillMethod::Radial360, 0, true, 0.25f},
                                           FillCase{FillMethod::Radial360, 2, false, 0.5f},
                                           FillCase{FillMethod::Radial360, 1, true, 1.0f},
                                           FillCase{FillMethod::Radial180, 0, true, 0.5f},
                                           FillCase{FillMethod::Radial90, 3, false, 1.0f},
                                           FillCase{FillMethod::Horizontal, 0, true, 0.0f}),
                         [](const auto& c) { return CaseName(c.param); });

TEST(FillSide, HorizontalFromTheRightKeepsTheRightPart) {
    std::vector<FlatVertex> out;
    AppendFilled(out, {0.0f, 0.0f, 100.0f, 10.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, Uniform(Rgba::White),
                 FillMethod::Horizontal, 0.25f, 1, true);
    for (const FlatVertex& v : out) {
        EXPECT_GE(v.x, 75.0f - 1e-3f);
    }
}

TEST(FillSide, RadialQuarterClockwiseFromTheBottomCoversTheLowerLeft) {
    std::vector<FlatVertex> out;
    AppendFilled(out, {0.0f, 0.0f, 100.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, Uniform(Rgba::White),
                 FillMethod::Radial360, 0.25f, 0, true);
    for (const FlatVertex& v : out) {
        EXPECT_LE(v.x, 50.0f + 1e-3f);
        EXPECT_LE(v.y, 50.0f + 1e-3f);
    }
}

TEST(CornerColors, InterpolateBilinearlyAcrossTheRectangle) {
    const Rgba red{1.0f, 0.0f, 0.0f, 1.0f};
    const Rgba blue{0.0f, 0.0f, 1.0f, 1.0f};
    // A horizontal two-colour gradient: left edge red, right edge blue.
    const CornerColors gradient{red, blue, blue, red};
    EXPECT_EQ(ColorAt(gradient, 0.0f, 0.7f), red);
    EXPECT_EQ(ColorAt(gradient, 1.0f, 0.2f), blue);
    const Rgba middle = ColorAt(gradient, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);

    std::vector<FlatVertex> out;
    AppendFilled(out, {0.0f, 0.0f, 100.0f, 10.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, gradient,
                 FillMethod::Horizontal, 0.5f, 0, true);
    for (const FlatVertex& v : out) {
        // A half fill keeps the colours of the positions it covers, not a squeezed gradient.
        EXPECT_NEAR(v.b, v.x / 100.0f, 1e-5f);
    }
}

} // namespace
} // namespace platform::render
