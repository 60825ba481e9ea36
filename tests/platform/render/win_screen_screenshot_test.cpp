// The win screen as a player sees it on a phone-sized portrait window, drawn through a real GLES 3
// context (Xvfb and Mesa's software GL in CI, through scripts/with-display.sh): level 0 played by
// touch with the level's own choices, and again with other eyes. Each picture is checked against
// the same view with the thing in question left out, so the test holds whatever the shading looks
// like: the creature is as bright as without the screen's veil while the edges are dimmed, the
// verdict and what differed are written, the item the level unlocked is shown, and the reference
// picture stands beside the creature, clear of it. Set TUFT_SCREENSHOT_DIR to keep the pictures.
#include "gameflow/game_states.h"
#include "platform/media/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/level_by_touch.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/level_window_test.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

using testing_support::ChangedShare;
using tuft::testing_support::LevelByTouch;

constexpr int kEyes = 6;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class WinScreenScreenshot : public testing_support::LevelWindowTest {
protected:
    void SetUp() override {
        LevelWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseSystemFont();
    }

    // The frame without `node`'s own graphic, its children still drawn.
    FrameCapture CaptureWithoutOwn(SceneNode& node) {
        Graphic* graphic = node.GetScript<Graphic>();
        graphic->SetEnabled(false);
        const FrameCapture without = Capture();
        graphic->SetEnabled(true);
        return without;
    }
    static Rect ScreenRectOf(const SceneNode& node) {
        return node.GetScript<RectTransform>()->ScreenRect();
    }
    // The creature on screen: the pad's corners as the camera shows them, shrunk by a tenth on
    // each side so that the soft edge of the spotlight is left out.
    Rect CreatureOnScreen() {
        const SceneNode& pad = play->Node("Level/Pad");
        Vec2 lo{1e9f, 1e9f};
        Vec2 hi{-1e9f, -1e9f};
        for (const float x : {-2.0f, 2.0f}) {
            for (const float y : {-2.0f, 2.0f}) {
                const Vec2 p = LevelByTouch::ScreenOf(pad.TransformPoint({x, y, 0.0f}));
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        const Vec2 inset = (hi - lo) * 0.1f;
        return Rect::MinMax(lo + inset, hi - inset);
    }
    std::string Text(std::string_view path) {
        return play->Node(path).GetScript<TextLabel>()->Text();
    }

    // Level 0 by touch, with the level's eyes or the next ones, to the win screen in its framing.
    void PlayToWinScreen(bool wrongEyes) {
        if (wrongEyes) {
            // Every eye unlocked, so that another than the level's can be tapped.
            GameEngine().Prefs().SetInt("UNLOCK_EYES", kEyes);
        }
        ASSERT_TRUE(GameEngine().LoadSceneNow(1));
        play.emplace(GameEngine(), input);
        std::string why;
        ASSERT_TRUE(play->Until([&] { return play->Step() == LevelByTouch::kFeltStep; }, 3.0));
        const gameflow::MeshLevel& level = play->Level();
        const int eyes = wrongEyes ? (level.CorrectEye + 1) % kEyes : level.CorrectEye;
        ASSERT_TRUE(
            play->Choose(play->Row(play->Game().ColorSelector), level.CorrectColor, why) &&
            play->Felt(why) && play->PassTrim(why) &&
            play->Choose(play->Row(play->Game().EyesSelector), eyes, why) &&
            play->Validate("Level/Eyes/EyesUI/ValidateEyes", LevelByTouch::kEyesStep, why) &&
            play->Choose(play->Row(play->Game().MouthSelector), level.CorrectMouth, why) &&
            play->Validate("Level/Mouth/MouthUI/ValidateMouth", LevelByTouch::kMouthStep, why) &&
            play->Decorate(why))
            << why;
        SceneNode& next = play->Node("Screens/WinScreen/NextButton");
        ASSERT_TRUE(play->Until([&] { return next.ActiveInHierarchy(); }, 5.0));
        play->Seconds(1.5); // the camera's win framing
    }

    // What both verdicts share: the creature bright, the veil at the edges, the title written, the
    // reference picture beside the creature.
    void ExpectCreatureBrightBesideItsPicture(const FrameCapture& won) {
        SceneNode& screen = play->Node("Screens/WinScreen");
        const FrameCapture unveiled = CaptureWithoutOwn(screen);
        const Rect creature = CreatureOnScreen();
        EXPECT_LT(ChangedShare(won, unveiled, creature), 0.02) << "the creature is dimmed";
        // The top left corner (y counts from the bottom), where nothing else is drawn.
        const Rect corner{0.0f, static_cast<float>(size.height) * 0.93f,
                          static_cast<float>(size.width) * 0.15f,
                          static_cast<float>(size.height) * 0.07f};
        EXPECT_GT(ChangedShare(won, unveiled, corner), 0.9) << "the edges are not veiled";

        SceneNode& title = play->Node("Screens/WinScreen/Title");
        EXPECT_GT(ChangedShare(won, CaptureWithout(title), ScreenRectOf(title)), 0.03)
            << "no verdict is written";
        SceneNode& picture = play->Node("Level/ReferenceCanvas/ReferenceImage");
        const Rect pictureRect = ScreenRectOf(picture);
        EXPECT_GT(ChangedShare(won, CaptureWithout(picture), pictureRect), 0.2)
            << "the reference picture is not drawn";
        EXPECT_FALSE(Overlap(pictureRect, creature)) << "the picture covers the creature";
        SceneNode& caption = play->Node("Screens/WinScreen/PictureCaption");
        EXPECT_GT(ChangedShare(won, CaptureWithout(caption), ScreenRectOf(caption)), 0.02)
            << "the picture is not named";
    }
};

TEST_F(WinScreenScreenshot, APerfectMatchWithTheItemItUnlocked) {
    ASSERT_NO_FATAL_FAILURE(PlayToWinScreen(false));
    const FrameCapture won = Capture();
    Keep(won, "win-perfect.png");
    ExpectCreatureBrightBesideItsPicture(won);
    EXPECT_EQ(Text("Screens/WinScreen/Title"), "Perfect match!");
    EXPECT_EQ(Text("Screens/WinScreen/Details"), "");

    // The unlock: the card with the new eye's picture and its words.
    SceneNode& card = play->Node("Screens/WinScreen/UnlockCard");
    ASSERT_TRUE(card.ActiveInHierarchy());
    EXPECT_EQ(Text("Screens/WinScreen/UnlockCard/Label"), "New eye unlocked!");
    SceneNode& picture = play->Node("Screens/WinScreen/UnlockCard/Picture");
    EXPECT_GT(ChangedShare(won, CaptureWithout(picture), ScreenRectOf(picture)), 0.1)
        << "the unlocked eye is not drawn";
    SceneNode& words = play->Node("Screens/WinScreen/UnlockCard/Label");
    EXPECT_GT(ChangedShare(won, CaptureWithout(words), ScreenRectOf(words)), 0.02)
        << "the unlock is not written";
    EXPECT_FALSE(Overlap(ScreenRectOf(card), CreatureOnScreen()));
    EXPECT_FALSE(
        Overlap(ScreenRectOf(card), ScreenRectOf(play->Node("Screens/WinScreen/NextButton"))));
}

TEST_F(WinScreenScreenshot, OtherEyesAreNamedBesideThePicture) {
    ASSERT_NO_FATAL_FAILURE(PlayToWinScreen(true));
    const FrameCapture won = Capture();
    Keep(won, "win-different.png");
    ExpectCreatureBrightBesideItsPicture(won);
    EXPECT_EQ(Text("Screens/WinScreen/Title"), "Not quite the picture");
    EXPECT_EQ(Text("Screens/WinScreen/Details"), "The eyes were different");
    SceneNode& details = play->Node("Screens/WinScreen/Details");
    EXPECT_GT(ChangedShare(won, CaptureWithout(details), ScreenRectOf(details)), 0.02)
        << "what differed is not written";
    EXPECT_FALSE(play->Node("Level/Decorate/Winning").ActiveSelf());
}

} // namespace
} // namespace platform::render
