// The choosing and decorating steps as a player sees them on a phone-sized portrait window, drawn
// through a real GLES 3 context (Xvfb and Mesa's software GL in CI, through
// scripts/with-display.sh): level 0 played by touch, a picture at the eyes step - the row, the
// chosen eyes on the creature, the validate button - and two at the win - the decorated creature
// with the match celebrated, then the win screen. Each picture is checked against the same view
// with the thing in question hidden, so the test holds whatever the shading looks like. Set
// TUFT_SCREENSHOT_DIR to keep the pictures. Skips with the reason where no window can be opened.
#include "crafting/object_spawner.h"
#include "gameflow/game_states.h"
#include "platform/media/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/level_by_touch.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/level_window_test.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

using tuft::testing_support::LevelByTouch;

using testing_support::ChangedShare;

class LevelScreenshot : public testing_support::LevelWindowTest {
protected:
    void SetUp() override {
        LevelWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseSystemFont();
        ASSERT_TRUE(GameEngine().LoadSceneNow(1));
        play.emplace(GameEngine(), input);
    }

    // A square around where the camera shows `world`, a tenth of the screen's width across.
    Rect Around(const Vec3& world) const {
        const Vec2 at = LevelByTouch::ScreenOf(world);
        const float half = static_cast<float>(size.width) * 0.05f;
        return {at.x - half, at.y - half, 2.0f * half, 2.0f * half};
    }
    static Rect ScreenRectOf(const SceneNode& node) {
        return node.GetScript<RectTransform>()->ScreenRect();
    }
};

TEST_F(LevelScreenshot, TheEyesStepAndTheDecoratedCreatureAtTheWin) {
    std::string why;
    bool eyesSeen = false;
    ASSERT_TRUE(play->PlayToDecorate(
        why,
        [&] {
            SceneNode& preview = play->Node("Level/Eyes/EyesPreview");
            SceneNode& row = play->Node("Level/Eyes/EyesUI/EyesRow");
            SceneNode& validate = play->Node("Level/Eyes/EyesUI/ValidateEyes");
            const FrameCapture eyes = Capture();
            Keep(eyes, "eyes-step.png");
            // The chosen eyes on the creature: where the preview stands, and there only.
            const FrameCapture noPreview = CaptureWithout(preview);
            EXPECT_GT(ChangedShare(eyes, noPreview, Around(preview.Position())), 0.2)
                << "the eyes do not show on the creature";
            EXPECT_LT(ChangedShare(eyes, noPreview, ScreenRectOf(row)), 0.01)
                << "the preview reaches into the row";
            // The row and the validate button, drawn where they take taps.
            const FrameCapture noRow = CaptureWithout(row);
            EXPECT_GT(ChangedShare(eyes, noRow, ScreenRectOf(row)), 0.3) << "the row is not drawn";
            const FrameCapture noButton = CaptureWithout(validate);
            EXPECT_GT(ChangedShare(eyes, noButton, ScreenRectOf(validate)), 0.8)
                << "the validate button is not drawn";
            eyesSeen = true;
        },
        [&] { Keep(Capture(), "mouth-step.png"); }))
        << why;
    ASSERT_TRUE(eyesSeen);

    ASSERT_TRUE(play->Decorate(why)) << why;
    const auto& spawner =
        dynamic_cast<const crafting::ObjectSpawner&>(*play->Game().m_ObjectSpawner);
    ASSERT_TRUE(spawner.Winning->ActiveSelf());
    play->Seconds(0.5);
    const FrameCapture match = Capture();
    Keep(match, "win-match.png");
    // The pieces lie on the creature where they were let go.
    for (std::size_t i = 0; i < spawner.m_Objects.size(); ++i) {
        SceneNode& piece = *spawner.m_Objects[i];
        const FrameCapture without = CaptureWithout(piece);
        EXPECT_GT(ChangedShare(match, without, Around(piece.Position())), 0.1)
            << "piece " << i << " is not drawn";
    }
    SceneNode& celebration = play->Node("Level/Decorate/Winning/WinningUI/MatchLabel");
    const FrameCapture noLabel = CaptureWithout(celebration);
    EXPECT_GT(ChangedShare(match, noLabel, ScreenRectOf(celebration)), 0.05)
        << "the match is not celebrated";

    ASSERT_TRUE(play->Until(
        [&] { return play->Game().GameState() == gameflow::GameStates::GameComplete; }, 3.0));
    SceneNode& next = play->Node("Screens/WinScreen/NextButton");
    ASSERT_TRUE(play->Until([&] { return next.ActiveInHierarchy(); }, 3.0));
    play->Seconds(1.5); // the camera's win framing
    const FrameCapture won = Capture();
    Keep(won, "win-screen.png");
    const FrameCapture noNext = CaptureWithout(next);
    EXPECT_GT(ChangedShare(won, noNext, ScreenRectOf(next)), 0.8) << "no next button";
}

} // namespace
} // namespace platform::render
