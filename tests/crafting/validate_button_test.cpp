// ValidateButton: a click by pointer plays the step effect and glides the step group to its pose
// (position and the shorter way round over 1 s, default out-quad easing), and the step advances
// exactly once, when the rotation ends; a destroyed script takes the button's listeners with it.
#include "platform/math/quat.h"
#include "tests/crafting/decoration_fixture.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Quat;
using platform::Vec3;

class ValidateButtonTest : public DecorationFixture {
protected:
    // Out-quad progress at `t` of the glide.
    static float Eased(float t) { return t * (2.0f - t); }

    void ExpectPose(Vec3 position, Vec3 euler) {
        EXPECT_NEAR((group->Position() - position).Magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(Quat::Angle(group->Rotation(), Quat::Euler(euler)), 0.0f, 0.05f);
    }
};

TEST_F(ValidateButtonTest, AClickGlidesTheGroupTheShortWayAndAdvancesOnceWhenTheRotationEnds) {
    Load();
    ASSERT_EQ(Game().Step, 0);
    ClickValidate(); // the release frame runs 0.02 s of the glide
    EXPECT_TRUE(stepEffect->IsEmitting());
    EXPECT_EQ(Game().Step, 0);

    Frames(24); // 0.5 s in
    const float half = Eased(0.5f);
    // 10° to 350° is 20° back through 0°, not 340° forward.
    ExpectPose(Vec3(4.0f, 2.0f, 0.0f) * half, {0.0f, 10.0f - 20.0f * half, 0.0f});
    EXPECT_EQ(Game().Step, 0);

    Frames(23); // 0.96 s
    EXPECT_EQ(Game().Step, 0);
    Frames(4); // 1.04 s: the rotation has ended
    ExpectPose({4.0f, 2.0f, 0.0f}, {0.0f, 350.0f, 0.0f});
    EXPECT_EQ(Game().Step, 1);
    Frames(100);
    EXPECT_EQ(Game().Step, 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ValidateButtonTest, ASecondClickStopsTheFirstGlideWhereItIsAndAdvancesOnlyOnce) {
    Load();
    ClickValidate();
    Frames(23); // 0.5 s in
    const Vec3 midway = group->Position();
    ClickValidate(); // the press frame still moves with the first glide, then it is stopped
    EXPECT_GT((group->Position() - midway).Magnitude(), 0.0f);

    Frames(40); // 1.32 s after the first click: the first glide would have ended
    EXPECT_EQ(Game().Step, 0) << "the stopped glide never completes";
    Frames(12); // 1.06 s after the second click
    ExpectPose({4.0f, 2.0f, 0.0f}, {0.0f, 350.0f, 0.0f});
    EXPECT_EQ(Game().Step, 1);
    Frames(100);
    EXPECT_EQ(Game().Step, 1);
}

TEST_F(ValidateButtonTest, DestroyedItRemovesEveryClickListener) {
    Load();
    // Showing step 0 enabled the script more than once; each enable added the listener.
    ASSERT_GE(button->ListenerCount(), 1u);
    engine.Destroy(*validate);
    Frame();
    EXPECT_EQ(button->ListenerCount(), 0u);
    ClickValidate();
    Frames(60);
    EXPECT_EQ(Game().Step, 0);
    EXPECT_EQ(group->Position(), Vec3());
}

} // namespace
} // namespace crafting::testing
