// The linear world-space pass against the literal rule it replaces: select the values within
// reach, then for each move the first index holding that value now. Small meshes drawn from a few
// values give seams, -0/+0 twins and vertices landing on other selected values.
#include "crafting/deformate_optmized.h"
#include "crafting/range_pass.h"
#include "platform/math/quat.h"
#include "platform/random/random.h"

#include <bit>
#include <gtest/gtest.h>
#include <vector>

namespace crafting::testing {
namespace {

using platform::Mat4;
using platform::Vec3;

void LiteralPass(std::vector<Vec3>& displaced, const std::vector<Vec3>& target,
                 const Mat4& localToWorld, const Mat4& worldToLocal, Vec3 center, float range,
                 float t) {
    std::vector<Vec3> selected;
    for (const Vec3& v : displaced) {
        if ((localToWorld.MultiplyPoint3x4(v) - center).SqrMagnitude() <= range) {
            selected.push_back(v);
        }
    }
    for (const Vec3& v : selected) {
        std::size_t i = 0;
        while (!(displaced[i] == v)) {
            ++i;
        }
        const Vec3 w = localToWorld.MultiplyPoint3x4(displaced[i]);
        const Vec3 g = localToWorld.MultiplyPoint3x4(target[i]);
        displaced[i] = worldToLocal.MultiplyPoint3x4(w + (g - w) * t);
    }
}

bool SameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            const float x = c == 0 ? a[i].x : (c == 1 ? a[i].y : a[i].z);
            const float y = c == 0 ? b[i].x : (c == 1 ? b[i].y : b[i].z);
            if (std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(RangePassTest, AgreesWithTheLiteralFirstIndexSearch) {
    // Values on a coarse lattice (with -0), targets from the same lattice: with t = 1 a moved
    // vertex often lands on a value other vertices still hold.
    const float lattice[] = {-0.0f, 0.0f, 0.5f, -0.5f, 1.0f};
    struct Case {
        Mat4 placement;
        float t;
        float range;
    };
    const Case cases[] = {
        {Mat4::Identity, 1.0f, 1.0f},
        {Mat4::Identity, 0.5f, 0.6f},
        {Mat4::Identity, 0.0f, 2.0f},
        {Mat4::TRS({0.25f, -1.0f, 2.0f}, platform::Quat::Euler(30.0f, 45.0f, 0.0f),
                   {2.0f, 2.0f, 2.0f}),
         1.0f, 4.0f},
    };
    platform::Random random(7);
    RangePassScratch scratch; // kept across runs, as the script keeps it across frames
    int disagreements = 0;
    int landings = 0;
    for (const Case& c : cases) {
        const Mat4 inverse = c.placement.InverseAffine();
        for (int run = 0; run < 300; ++run) {
            const int count = random.Range(1, 24);
            std::vector<Vec3> start;
            std::vector<Vec3> target;
            const auto pick = [&] { return lattice[random.Range(0, 5)]; };
            for (int i = 0; i < count; ++i) {
                start.push_back({pick(), pick(), 0.0f});
                target.push_back(random.Range(0, 3) == 0 ? start.back()
                                                         : Vec3(pick(), pick(), 0.0f));
            }
            const Vec3 center = c.placement.MultiplyPoint3x4({pick(), pick(), 0.0f});
            std::vector<Vec3> literal = start;
            LiteralPass(literal, target, c.placement, inverse, center, c.range, c.t);
            std::vector<Vec3> linear = start;
            RangePass(linear, target, c.placement, inverse, center, c.range, c.t, scratch);
            disagreements += SameBits(literal, linear) ? 0 : 1;
            for (std::size_t i = 0; i < start.size(); ++i) {
                for (std::size_t j = 0; j < start.size(); ++j) {
                    landings += i != j && literal[i] == start[j] && !(start[i] == start[j]) ? 1 : 0;
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(landings, 100) << "the draw must exercise values moving onto others";
}

// A seam: three copies of one position. Each selected copy moves the first index still holding
// the value, so all three move, in index order, and -0 counts as the same value as +0.
TEST(RangePassTest, SeamCopiesMoveInIndexOrderAndSignedZerosAreOneValue) {
    std::vector<Vec3> displaced = {
        {-0.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f}, {0.0f, -0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const std::vector<Vec3> target = {
        {1.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 5.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    RangePassScratch scratch;
    RangePass(displaced, target, Mat4::Identity, Mat4::Identity, Vec3::Zero, 0.01f, 0.5f, scratch);
    EXPECT_EQ(scratch.LastSelectedCount(), 3u);
    EXPECT_EQ(displaced[0], Vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(displaced[1], Vec3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(displaced[2], Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(displaced[3], Vec3(0.0f, 0.0f, 0.0f));
}

TEST(RangePassTest, AShortTargetIsRefusedBeforeAnythingMoves) {
    std::vector<Vec3> displaced = {Vec3::Zero, Vec3::One};
    const std::vector<Vec3> target = {Vec3::One};
    RangePassScratch scratch;
    EXPECT_THROW(RangePass(displaced, target, Mat4::Identity, Mat4::Identity, Vec3::Zero, 10.0f,
                           1.0f, scratch),
                 std::invalid_argument);
    EXPECT_EQ(displaced[0], Vec3::Zero);
}

} // namespace
} // namespace crafting::testing
