// The real game's felt step played by touch, heard through the loopback device: a press that
// begins on the UI is the UI's until its release (a quick tap on a colour ball selects it and the
// camera stays framed at the start; a press held on a row item, a toggle, a button or the header
// felts nothing, sounds nothing and keeps the framing, even dragged onto the letter), and every
// release, wherever it happens, stops the needle and its sound and leaves the needle in sight.
#include "crafting/deformat.h"
#include "crafting/tattoo_needle.h"
#include "gameflow/camera_manager.h"
#include "platform/ui/ui_event_system.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tuft {
namespace {

using gameflow::CameraStates;
using platform::Vec2;
using testing_support::LevelByTouch;

constexpr platform::ScreenSize kPhone{1080, 1920};
// Well above OpenAL's silence and well below the felting loop at its quietest.
constexpr double kQuiet = 1e-3;

class PointerOnUi : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        engine().SetConsoleLogging(false);
        auto device = platform::OpenAlDevice::OpenLoopback(platform::testing::kMixRate, error);
        ASSERT_TRUE(device) << error;
        loopback = device.get();
        platform::AudioMixer::Current().SetDevice(std::move(device));
        input.SetScreen(platform::ScreenInfo::Whole(kPhone));
        engine().GetInput().AttachSource(&input);
        ASSERT_TRUE(engine().LoadSceneNow(1));
        play.emplace(engine(), input, [this] {
            const auto mix = loopback->LastMix();
            heard.insert(heard.end(), mix.begin(), mix.end());
        });
        ASSERT_TRUE(play->Until(
            [&] {
                return play->Step() == LevelByTouch::kFeltStep &&
                       play->Game().GameState() == gameflow::GameStates::Playing;
            },
            3.0));
        needle = play->Node("Level/Felt/Needle").GetScript<crafting::TattooNeedle>();
        pad = play->Node("Level/Pad").GetScript<crafting::Deformat>();
        ASSERT_NE(needle, nullptr);
        ASSERT_NE(pad, nullptr);
    }
    void TearDown() override {
        play.reset();
        engine().GetInput().AttachSource(nullptr);
        session.reset();
    }
    platform::Engine& engine() { return *session->engine; }
    CameraStates Framing() const { return gameflow::CameraManager::Instance()->CameraState(); }

    // A point of the letter on screen: the first vertex the felting moves.
    Vec2 OnTheLetter() const {
        const int vertex = pad->VerticesToModifyIndex().at(0);
        const platform::Vec3 local = pad->displacedVertices.at(static_cast<std::size_t>(vertex));
        return LevelByTouch::ScreenOf(pad->Node().TransformPoint(local));
    }
    // Where the element's centre is, once it is on screen and settled.
    Vec2 CentreOf(std::string_view path) {
        platform::SceneNode& node = play->Node(path);
        EXPECT_TRUE(play->Until([&] { return node.ActiveInHierarchy(); }, 3.0)) << path;
        play->Seconds(0.5);
        return LevelByTouch::CentreOf(node);
    }
    void ChooseTheLevelsColour() {
        std::string why;
        ASSERT_TRUE(
            play->Choose(play->Row(play->Game().ColorSelector), play->Level().CorrectColor, why))
            << why;
    }
    // The loudness of the frames since the last call.
    double Heard() {
        const double rms = platform::testing::Rms(heard);
        heard.clear();
        return rms;
    }
    bool NeedleInSight() const {
        const Vec2 at = LevelByTouch::ScreenOf(needle->Node().Position());
        return at.x >= 0.0f && at.y >= 0.0f && at.x <= static_cast<float>(kPhone.width) &&
               at.y <= static_cast<float>(kPhone.height) &&
               !platform::UiEventSystem::Current().IsOverUi(at);
    }
    void Slide(Vec2 from, Vec2 to) {
        for (int i = 1; i <= 10; ++i) {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / 10.0f);
            input.MovePointer(p.x, p.y);
            play->Frame();
        }
    }

    platform::testing_support::TempFolder folder;
    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    std::optional<LevelByTouch> play;
    platform::OpenAlDevice* loopback = nullptr;
    std::vector<float> heard;
    crafting::TattooNeedle* needle = nullptr;
    crafting::Deformat* pad = nullptr;
};

TEST_F(PointerOnUi, ATapOnAColourBallSelectsItAndKeepsTheCameraAtTheStart) {
    struct Case {
        const char* name;
        int colour;
        bool quick; // press and release in one frame, else a frame apart
    };
    const Case cases[] = {
        {"a quick tap", 2, true},
        {"another quick tap", 5, true},
        {"a tap held for a frame", 3, false},
    };
    ui::HorizontalScroller& row = play->Row(play->Game().ColorSelector);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at = CentreOf(row.items.at(c.colour)->Node().Path());
        input.PressPointer(at.x, at.y);
        if (!c.quick) {
            play->Frame();
        }
        input.ReleasePointer(at.x, at.y);
        play->Frame();
        EXPECT_EQ(row.m_currentItemSelected.Get(), row.items.at(c.colour).Get());
        play->Seconds(1.0);
        EXPECT_EQ(Framing(), CameraStates::Start);
        EXPECT_FALSE(needle->m_IsMoving);
        EXPECT_TRUE(NeedleInSight());
    }
}

TEST_F(PointerOnUi, APressHeldOnTheUiFeltsNothingEvenWhenItSlidesOntoTheLetter) {
    ChooseTheLevelsColour();
    struct Case {
        const char* element; // "" for the letter itself, to show that such a press felts
        bool felts;
    };
    const Case cases[] = {
        {"Level/Felt/FeltUI/ColorRow/Colour1", false},         // a row item
        {"Screens/PlayingScreen/SoundToggle", false},          // a toggle
        {"Screens/PlayingScreen/HapticsToggle", false},        // a button
        {"Screens/PlayingScreen/Progress/ProgressBar", false}, // the header's bar
        {"Screens/PlayingScreen/Progress/Dots/Dot2", false},   // and its step dots
        {"Screens/PlayingScreen/LevelNumber", false},          // and its level number
        {"Level/ReferenceCanvas/ReferenceImage", false},       // the picture to match
        {"", true},
    };
    const Vec2 letter = OnTheLetter();
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.element != '\0' ? c.element : "the letter");
        const Vec2 from = *c.element != '\0' ? CentreOf(c.element) : letter;
        const std::vector<platform::Vec3> before = pad->displacedVertices;
        Heard();
        input.PressPointer(from.x, from.y);
        play->Seconds(0.5);
        EXPECT_EQ(Framing(), c.felts ? CameraStates::Felting : CameraStates::Start);
        EXPECT_EQ(needle->m_IsMoving, c.felts);
        Slide(from, letter);
        play->Seconds(0.5);
        EXPECT_EQ(Framing(), c.felts ? CameraStates::Felting : CameraStates::Start);
        EXPECT_EQ(needle->m_IsMoving, c.felts);
        if (c.felts) {
            EXPECT_GT(Heard(), kQuiet) << "the felting loop plays";
        } else {
            EXPECT_LT(Heard(), kQuiet) << "the needle's sound plays";
        }
        EXPECT_EQ(pad->displacedVertices != before, c.felts) << "the letter felted";
        input.ReleasePointer(letter.x, letter.y);
        play->Seconds(1.0);
        EXPECT_EQ(Framing(), CameraStates::Start);
        EXPECT_TRUE(NeedleInSight());
    }
}

TEST_F(PointerOnUi, EveryReleaseStopsTheNeedleAndItsSoundAndLeavesTheNeedleInSight) {
    ChooseTheLevelsColour();
    const Vec2 letter = OnTheLetter();
    const Vec2 colourRow = CentreOf("Level/Felt/FeltUI/ColorRow/Colour0");
    struct Case {
        const char* name;
        Vec2 release;
        bool quick; // the release in the frame of the press, on the letter
    };
    const Case cases[] = {
        {"on the letter", letter, false},
        {"over the colour row", colourRow, false},
        {"beside the pad", {20.0f, 900.0f}, false},
        {"off the screen", {-40.0f, -40.0f}, false},
        {"a quick tap on the letter", letter, true},
        {"a quick tap beside the pad", {20.0f, 900.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 press = c.quick ? c.release : letter;
        input.PressPointer(press.x, press.y);
        if (!c.quick) {
            play->Seconds(0.5);
            ASSERT_TRUE(needle->m_IsMoving);
            Heard();
            play->Seconds(0.3);
            EXPECT_GT(Heard(), kQuiet) << "the felting loop plays";
            Slide(letter, c.release);
        }
        input.ReleasePointer(c.release.x, c.release.y);
        play->Frame();
        EXPECT_FALSE(needle->m_IsMoving);
        play->Seconds(0.3); // the last stroke's tick dies away
        Heard();
        play->Seconds(0.5);
        EXPECT_LT(Heard(), kQuiet) << "the needle's sound goes on";
        EXPECT_EQ(Framing(), CameraStates::Start);
        EXPECT_TRUE(NeedleInSight());
    }
}

} // namespace
} // namespace tuft
