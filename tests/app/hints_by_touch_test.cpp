// The game's hints on the real levels, played by touch one after the other as a player meets them:
// on every level of the table the colour, eyes and mouth hands point at the level's own answers
// (where the rows show them) and the eyes and mouth hands at the step's "Done" once the answer is
// picked, each step's line of text is out until the first press, and the
// felting hint waits until the wool has the picture's colour. A tap on a locked item shakes it,
// knocks, says that it unlocks as you play, and selects nothing.
#include "gameflow/gesture_hint.h"
#include "gameflow/storage_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/ui/text_label.h"
#include "tests/app/game_by_touch_fixture.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/storage/temp_folder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tuft {
namespace {

using platform::SceneNode;
using platform::Vec2;
using testing_support::LevelByTouch;

// Longer than the hints' idle time: a hand that is not out by then never comes.
constexpr double kHintWait = 6.0;

class HintsByTouchTest : public testing_support::GameByTouchFixture {
protected:
    void BeforeSceneLoad() override {
        auto recording = std::make_unique<platform::testing::RecordingDevice>();
        sound = recording.get();
        platform::AudioMixer::Current().SetDevice(std::move(recording));
    }

    gameflow::GestureHint& Hint(std::string_view path) {
        auto* hint = play->Node(path).GetScript<gameflow::GestureHint>();
        if (hint == nullptr) {
            throw std::runtime_error("no hint at " + std::string(path));
        }
        return *hint;
    }
    // The line of a hint while it is out; empty while it is not.
    static std::string Line(gameflow::GestureHint& hint) {
        SceneNode* caption = hint.m_Caption.Get();
        if (caption == nullptr || !caption->ActiveInHierarchy()) {
            return {};
        }
        return caption->GetScript<platform::TextLabel>()->Text();
    }
    // Where the hand's fingertip is on screen.
    static Vec2 Fingertip(gameflow::GestureHint& hint) { return hint.m_Hand->PivotScreenPoint(); }
    bool WaitShowing(gameflow::GestureHint& hint) {
        return play->Until([&] { return hint.Showing(); }, kHintWait);
    }
    // The hand is out and its fingertip on `rect`.
    void ExpectOn(gameflow::GestureHint& hint, const platform::RectTransform& rect,
                  const std::string& target, const std::string& what) {
        ASSERT_TRUE(WaitShowing(hint)) << what << ": the hand never came";
        const Vec2 tip = Fingertip(hint);
        EXPECT_TRUE(rect.ScreenRect().Contains(tip))
            << what << ": the hand points at (" << tip.x << ", " << tip.y << "), not at " << target;
    }
    // The hand is out and its fingertip on item `index` of `row`.
    void ExpectOnItem(gameflow::GestureHint& hint, ui::HorizontalScroller& row, int index,
                      const std::string& what) {
        const auto* item = row.items.at(static_cast<std::size_t>(index))
                               ->Node()
                               .GetScript<platform::RectTransform>();
        ExpectOn(hint, *item, "item " + std::to_string(index), what);
    }
    // A choice step's hand: on the right item while another is selected, on the step's "Done"
    // once the right one is (picked now, or already the row's), back on the right item after a
    // wrong pick. Ends with the right item picked.
    void ExpectChoiceHints(ui::HorizontalScroller& row, gameflow::GestureHint& hint, int correct,
                           std::string_view validate, const std::string& what) {
        const auto& done = *play->Node(validate).GetScript<platform::RectTransform>();
        std::string why;
        if (row.m_currentItemSelected->itemIndex == correct) {
            ExpectOn(hint, done, "Done", what + " already right");
            int other = -1;
            for (const auto& item : row.items) {
                if (!item->IsLocked() && item->itemIndex != correct) {
                    other = item->itemIndex;
                    break;
                }
            }
            if (other >= 0) {
                ASSERT_TRUE(play->Choose(row, other, why)) << what << ": " << why;
                ExpectOnItem(hint, row, correct, what + " after a wrong pick");
            }
        } else {
            ExpectOnItem(hint, row, correct, what);
        }
        ASSERT_TRUE(play->Choose(row, correct, why)) << what << ": " << why;
        EXPECT_FALSE(hint.Showing()) << what << ": the press sends the hand away";
        ExpectOn(hint, done, "Done", what + " left alone after the right pick");
    }

    platform::testing::RecordingDevice* sound = nullptr;
};

TEST_F(HintsByTouchTest, EveryLevelsHintsPointAtItsOwnColourEyesAndMouth) {
    gameflow::GameManager& game = play->Game();
    const int levels = static_cast<int>(game.CurrentLevel->m_LevelsMesh.Count());
    ASSERT_EQ(levels, 26);
    for (int stored = 0; stored < levels; ++stored) {
        const std::string what = "level " + std::to_string(stored);
        std::string why;
        ASSERT_TRUE(play->Until(
            [&] {
                return play->Game().GameState() == gameflow::GameStates::Playing &&
                       play->Node("Level/Felt/FeltUI").ActiveInHierarchy();
            },
            3.0))
            << what;
        play->Frame();
        gameflow::GameManager& g = play->Game();
        const gameflow::MeshLevel& level = play->Level();
        ui::HorizontalScroller& colours = play->Row(g.ColorSelector);
        gameflow::GestureHint& colour = Hint("Level/Felt/FeltUI/ColorHint");
        gameflow::GestureHint& felt = Hint("Level/Felt/FeltUI/FeltHint");
        const int shown = colours.m_currentItemSelected->itemIndex;
        if (level.CorrectColor == shown) {
            // The wool already has the picture's colour: straight to the felting.
            EXPECT_FALSE(colour.Showing()) << what;
            EXPECT_EQ(Line(felt), "Rub the letter to felt it") << what;
            // A wrong colour brings the colour hint back, on the right ball.
            ASSERT_TRUE(play->Choose(colours, (shown + 1) % 8, why)) << what << ": " << why;
        } else {
            EXPECT_EQ(Line(colour), "Pick the colour of the picture") << what;
            EXPECT_EQ(Line(felt), "") << what << ": the felting waits for the colour";
        }
        ExpectOnItem(colour, colours, level.CorrectColor, what + " colour");
        EXPECT_FALSE(felt.Showing()) << what;
        ASSERT_TRUE(play->Choose(colours, level.CorrectColor, why)) << what << ": " << why;
        ASSERT_TRUE(play->Felt(why)) << what << ": " << why;
        ASSERT_TRUE(play->PassTrim(why)) << what << ": " << why;

        ui::HorizontalScroller& eyes = play->Row(g.EyesSelector);
        gameflow::GestureHint& eyesHint = Hint("Level/Eyes/EyesUI/EyesHint");
        ASSERT_TRUE(play->Until([&] { return eyes.Node().ActiveInHierarchy(); }, 3.0)) << what;
        play->Frame();
        EXPECT_EQ(Line(eyesHint), "Pick the eyes") << what;
        ExpectChoiceHints(eyes, eyesHint, level.CorrectEye, "Level/Eyes/EyesUI/ValidateEyes",
                          what + " eyes");
        EXPECT_EQ(Line(eyesHint), "") << what << ": the line goes at the first press";
        ASSERT_TRUE(play->Validate("Level/Eyes/EyesUI/ValidateEyes", LevelByTouch::kEyesStep, why))
            << what << ": " << why;

        ui::HorizontalScroller& mouths = play->Row(g.MouthSelector);
        gameflow::GestureHint& mouthHint = Hint("Level/Mouth/MouthUI/MouthHint");
        ASSERT_TRUE(play->Until([&] { return mouths.Node().ActiveInHierarchy(); }, 3.0)) << what;
        play->Frame();
        EXPECT_EQ(Line(mouthHint), "Pick the mouth") << what;
        ExpectChoiceHints(mouths, mouthHint, level.CorrectMouth,
                          "Level/Mouth/MouthUI/ValidateMouth", what + " mouth");
        ASSERT_TRUE(
            play->Validate("Level/Mouth/MouthUI/ValidateMouth", LevelByTouch::kMouthStep, why))
            << what << ": " << why;

        ASSERT_TRUE(play->Decorate(why)) << what << ": " << why;
        ASSERT_TRUE(play->Until(
            [&] { return play->Game().GameState() == gameflow::GameStates::GameComplete; }, 4.0))
            << what;
        ASSERT_TRUE(engine().LoadSceneNow(1)) << what;
    }
}

TEST_F(HintsByTouchTest, TheFeltingHintWaitsForThePicturesColour) {
    // Level 1 (B) is a first level whose colour is not the one the row starts on.
    engine().Prefs().SetInt(gameflow::StorageManager::kCurrentLevelKey, 1);
    ASSERT_TRUE(engine().LoadSceneNow(1));
    ASSERT_TRUE(
        play->Until([&] { return play->Node("Level/Felt/FeltUI").ActiveInHierarchy(); }, 3.0));
    play->Frame();
    gameflow::GameManager& game = play->Game();
    const gameflow::MeshLevel& level = play->Level();
    ASSERT_NE(level.CorrectColor, 0);
    ui::HorizontalScroller& colours = play->Row(game.ColorSelector);
    gameflow::GestureHint& colour = Hint("Level/Felt/FeltUI/ColorHint");
    gameflow::GestureHint& felt = Hint("Level/Felt/FeltUI/FeltHint");

    struct Moment {
        const char* what;
        int tap;        // the colour tapped first; -1: none
        double seconds; // then left alone this long
        bool colourHand;
        bool feltHand;
    };
    const Moment moments[] = {
        {"at the start", -1, 0.0, true, false},
        {"after a wrong colour", level.CorrectColor == 7 ? 6 : 7, 0.0, false, false},
        {"left alone 5 s after it", -1, 5.1, true, false},
        {"after the picture's colour", level.CorrectColor, 0.0, false, true},
    };
    std::string why;
    for (const Moment& m : moments) {
        if (m.tap >= 0) {
            ASSERT_TRUE(play->Choose(colours, m.tap, why)) << m.what << ": " << why;
        }
        play->Seconds(m.seconds);
        play->Frame();
        EXPECT_EQ(colour.Showing(), m.colourHand) << m.what;
        EXPECT_EQ(felt.Showing(), m.feltHand) << m.what;
    }
    EXPECT_EQ(Line(felt), "Rub the letter to felt it");
    EXPECT_EQ(Line(colour), "");

    // The rub runs over the letter: over a whole pass, the fingertip never leaves the pad.
    const SceneNode& pad = play->Node("Level/Pad");
    const Vec2 a = LevelByTouch::ScreenOf(pad.TransformPoint({-2.0f, -2.0f, 0.0f}));
    const Vec2 b = LevelByTouch::ScreenOf(pad.TransformPoint({2.0f, 2.0f, 0.0f}));
    const platform::Rect onScreen = platform::Rect::MinMax(
        {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
    Vec2 first = Fingertip(felt);
    float travelled = 0.0f;
    for (int frame = 0; frame * LevelByTouch::kFrame < static_cast<double>(felt.CycleSeconds());
         ++frame) {
        ASSERT_TRUE(felt.Showing());
        EXPECT_TRUE(onScreen.Contains(Fingertip(felt))) << "frame " << frame;
        travelled = std::max(travelled, Vec2::Distance(first, Fingertip(felt)));
        play->Frame();
    }
    EXPECT_GT(travelled, 0.1f * onScreen.width) << "a rub, not a tap";
}

TEST_F(HintsByTouchTest, ALockedItemShakesKnocksSaysItUnlocksAsYouPlayAndSelectsNothing) {
    std::string why;
    const gameflow::MeshLevel& level = play->Level();
    ASSERT_TRUE(play->Choose(play->Row(play->Game().ColorSelector), level.CorrectColor, why));
    ASSERT_TRUE(play->Felt(why)) << why;
    ASSERT_TRUE(play->PassTrim(why)) << why;

    ui::HorizontalScroller& eyes = play->Row(play->Game().EyesSelector);
    ASSERT_TRUE(play->Until([&] { return eyes.Node().ActiveInHierarchy(); }, 3.0));
    play->Frame();
    ui::ScrollItem& selected = *eyes.m_currentItemSelected;
    ui::ScrollItem& locked = *eyes.items.at(3);
    ASSERT_TRUE(locked.IsLocked()) << "a fresh install has one eye";
    const SceneNode& notice = play->Node("Level/Eyes/EyesUI/LockedNotice");
    EXPECT_FALSE(notice.ActiveSelf());
    int selections = 0;
    struct Counter {
        int* n;
        void On(int) { ++*n; }
    } counter{&selections};
    eyes.OnItemIsSelected.Add<&Counter::On>(&counter);

    // Twice, quickly: each tap answers, and the item comes back to rest.
    const std::size_t clicks = sound->Played("sounds/tap.wav");
    for (int tap = 0; tap < 2; ++tap) {
        const std::size_t knocks = sound->Played("sounds/locked.wav");
        const platform::Vec2 at = LevelByTouch::CentreOf(locked.Node());
        input.PressPointer(at.x, at.y);
        play->Frame();
        input.ReleasePointer(at.x, at.y);
        play->Frame();
        play->Seconds(0.1);
        EXPECT_EQ(sound->Played("sounds/locked.wav"), knocks + 1) << "tap " << tap;
        EXPECT_EQ(sound->Played("sounds/tap.wav"), clicks) << "no click: nothing was picked";
        EXPECT_GT(std::abs(locked.Node().LocalRotation().z), 0.01f) << "tap " << tap;
        EXPECT_TRUE(notice.ActiveInHierarchy()) << "tap " << tap;
        EXPECT_EQ(notice.GetScript<platform::TextLabel>()->Text(), "Unlocks as you play");
    }
    EXPECT_EQ(eyes.m_currentItemSelected.Get(), &selected);
    EXPECT_FALSE(locked.m_bIsSelected);
    EXPECT_EQ(selections, 0);
    play->Seconds(0.6);
    EXPECT_NEAR(locked.Node().LocalRotation().z, 0.0f, 1e-4f) << "back at rest";
    EXPECT_TRUE(notice.ActiveInHierarchy()) << "the line stays a moment";
    play->Seconds(1.2);
    EXPECT_FALSE(notice.ActiveInHierarchy());
    eyes.OnItemIsSelected.Remove<&Counter::On>(&counter);
}

} // namespace
} // namespace tuft
