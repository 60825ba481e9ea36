// The game heard as it is played by touch: the felting sound follows the needle's speed (louder
// and higher as the stroke speeds up) with a tick at every turn, every tapped item and button
// clicks, the validate buttons chime, each piece lands with a pop, the match plays the jingle and
// the win screen the unlock; and the sound toggle beside the haptics toggle, tapped, silences the
// game for this run and the next.
#include "crafting/tattoo_needle.h"
#include "gameflow/tog_sound.h"
#include "tests/app/level_by_touch.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/storage/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tuft {
namespace {

using platform::testing::RecordingDevice;
using testing_support::LevelByTouch;

// A recording device takes the place of the real audio output, and the tests compare what it
// played, or is still playing, with what a scripted finger does in the level. Open builds the
// session, the device and the player, and Close takes them down again, so one test can hold two
// runs. Both runs use the same data folder, which is how a setting carries from the first to the
// second. The device pointer belongs to the latest Open.
constexpr platform::ScreenSize kPhone{1080, 1920};

class SoundInGame : public ::testing::Test {
protected:
    void Open() {
        std::string error;
        session = testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        engine().SetConsoleLogging(false);
        engine().GetLogger().AddSink(&log);
        auto recording = std::make_unique<RecordingDevice>();
        // The mixer takes ownership on the next line, so the plain pointer for the checks has to
        // be taken first.
        device = recording.get();
        platform::AudioMixer::Current().SetDevice(std::move(recording));
        input.SetScreen(platform::ScreenInfo::Whole(kPhone));
        engine().GetInput().AttachSource(&input);
        ASSERT_TRUE(engine().LoadSceneNow(1));
        play.emplace(engine(), input);
        play->Frame();
    }
    void Close() {
        // The player was built on the engine and the input, so it goes first. The input is
        // detached while the engine still exists, and the session goes last.
        play.reset();
        engine().GetInput().AttachSource(nullptr);
        session.reset();
    }
    void TearDown() override {
        if (session) {
            Close();
        }
    }
    platform::Engine& engine() { return *session->engine; }

    platform::testing_support::TempFolder folder;
    // Declared before `session` and so destroyed after it, which keeps the logger's pointer to
    // this sink valid without removing it.
    platform::LogCapture log;
    std::optional<cli::GameSession> session;
    platform::ScriptedSource input;
    std::optional<LevelByTouch> play;
    RecordingDevice* device = nullptr;
};

TEST_F(SoundInGame, TheLevelIsHeardAsItIsPlayedByTouch) {
    Open();
    const crafting::TattooNeedle& needle =
        *play->Node("Level/Felt/Needle").GetScript<crafting::TattooNeedle>();
    // While felting, the felting sound's pitch and volume against the needle's speed.
    float lowest = 10.0f;
    // Both limits start outside the possible pitches, 0.8 to 1.5, so the first sample replaces
    // them. With no sample at all the difference is -10 and the range check fails.
    float highest = 0.0f;
    int heard = 0;
    std::size_t tapsBefore = 0;
    // A second player on the same engine and input, used for the felting alone so that these
    // checks run only during it.
    LevelByTouch felting(engine(), input, [&] {
        if (!needle.IsActiveAndEnabled() || !needle.m_IsMoving) {
            return;
        }
        const RecordingDevice::Voice* felt = device->Live("sounds/felting.wav");
        ASSERT_NE(felt, nullptr) << "no felting sound while the needle strokes";
        // Speeds from 1 to 10 map to a share from 0 to 1 and are clamped outside that. At speed
        // 5.5 the share is 0.5, the pitch 1.15 and the volume 0.6.
        const float share = std::clamp((needle.m_Speed - 1.0f) / 9.0f, 0.0f, 1.0f);
        EXPECT_NEAR(felt->params.pitch, 0.8f + 0.7f * share, 1e-4f) << needle.m_Speed;
        EXPECT_NEAR(felt->params.volume, 0.3f + 0.6f * share, 1e-4f) << needle.m_Speed;
        lowest = std::min(lowest, felt->params.pitch);
        highest = std::max(highest, felt->params.pitch);
        ++heard;
    });
    std::string why;
    ASSERT_TRUE(play->Until([&] { return play->Step() == LevelByTouch::kFeltStep; }, 3.0));
    ASSERT_TRUE(
        play->Choose(play->Row(play->Game().ColorSelector), play->Level().CorrectColor, why))
        << why;
    EXPECT_EQ(device->Played("sounds/tap.wav"), 1u) << "the tapped colour";
    ASSERT_TRUE(felting.Felt(why)) << why;
    // The callback returns early while the needle rests, so this proves that the pitch and volume
    // checks really ran.
    EXPECT_GT(heard, 30);
    // Pitch spans 0.7 over 9 units of speed, so a difference of 0.3 needs the speed to vary by
    // about 3.9.
    EXPECT_GT(highest - lowest, 0.3f) << "the stroke speeds up, the sound rises with it";
    EXPECT_GT(device->Played("sounds/needle_stroke.wav"), 20u) << "a tick at every turn";
    EXPECT_EQ(device->Live("sounds/felting.wav"), nullptr) << "silent once the felt step passed";

    ASSERT_TRUE(play->PassTrim(why)) << why;
    // Taken again after the trim, so that the later counts do not depend on how many taps came
    // before.
    tapsBefore = device->Played("sounds/tap.wav");
    const gameflow::MeshLevel& level = play->Level();
    ASSERT_TRUE(play->Choose(play->Row(play->Game().EyesSelector), level.CorrectEye, why)) << why;
    ASSERT_TRUE(play->Validate("Level/Eyes/EyesUI/ValidateEyes", LevelByTouch::kEyesStep, why))
        << why;
    ASSERT_TRUE(play->Choose(play->Row(play->Game().MouthSelector), level.CorrectMouth, why))
        << why;
    ASSERT_TRUE(play->Validate("Level/Mouth/MouthUI/ValidateMouth", LevelByTouch::kMouthStep, why))
        << why;
    EXPECT_EQ(device->Played("sounds/tap.wav"), tapsBefore + 2) << "the eyes and the mouth";
    EXPECT_EQ(device->Played("sounds/validate.wav"), 2u);

    // The drop count goes from 0 to 1 to 2 with the pieces, while the jingle must wait for the
    // second one.
    EXPECT_EQ(device->Played("sounds/drop.wav"), 0u);
    ASSERT_TRUE(play->PlacePiece(0, LevelByTouch::EyesSpot(), why)) << why;
    EXPECT_EQ(device->Played("sounds/drop.wav"), 1u);
    EXPECT_EQ(device->Played("sounds/win.wav"), 0u);
    ASSERT_TRUE(play->PlacePiece(1, LevelByTouch::MouthSpot(), why)) << why;
    EXPECT_EQ(device->Played("sounds/drop.wav"), 2u);
    EXPECT_EQ(device->Played("sounds/win.wav"), 1u) << "the match's jingle";
    EXPECT_EQ(device->Played("sounds/tap.wav"), tapsBefore + 4) << "and the two pieces";

    ASSERT_TRUE(play->Until(
        [&] { return play->Game().GameState() == gameflow::GameStates::GameComplete; }, 5.0));
    // Reaching the completed state is not enough for the unlock sound; it has to come within the
    // two seconds that follow.
    EXPECT_EQ(device->Played("sounds/unlock.wav"), 0u);
    play->Seconds(2.0);
    EXPECT_EQ(device->Played("sounds/unlock.wav"), 1u) << "the win screen's unlock";
    // The game logs errors of its own ("Change Item 0"); none is about sound.
    for (const platform::LogEntry& entry : log.Entries()) {
        for (const char* sound : {"Sound", "sounds/", "AudioSource", "event"}) {
            EXPECT_EQ(entry.text.find(sound), std::string::npos) << entry.text;
        }
    }
}

TEST_F(SoundInGame, TheSoundToggleBesideTheHapticsToggleSilencesThisRunAndTheNext) {
    Open();
    // The toggle has to be active before it is measured and tapped.
    ASSERT_TRUE(play->Until(
        [&] { return play->Node("Screens/PlayingScreen/SoundToggle").ActiveInHierarchy(); }, 3.0));
    const platform::SceneNode& toggle = play->Node("Screens/PlayingScreen/SoundToggle");
    const platform::SceneNode& haptics = play->Node("Screens/PlayingScreen/HapticsToggle");
    const platform::Rect sound = toggle.GetScript<platform::RectTransform>()->ScreenRect();
    const platform::Rect vibration = haptics.GetScript<platform::RectTransform>()->ScreenRect();
    EXPECT_EQ(sound.y, vibration.y) << "in the haptics toggle's row";
    EXPECT_EQ(sound.Size(), vibration.Size());

    EXPECT_TRUE(platform::AudioMixer::Current().SoundOn());
    play->Tap(toggle);
    EXPECT_FALSE(platform::AudioMixer::Current().SoundOn());
    EXPECT_EQ(device->listener.gain, 0.0f);
    // The fallback is 1, so a 0 can only come from a stored value.
    EXPECT_EQ(engine().Prefs().GetInt(gameflow::TogSound::kSoundOnKey, 1), 0);
    // Ends the first run. The node references above belong to its scene, so the second run looks
    // the toggle up again.
    Close();

    Open();
    ASSERT_TRUE(play->Until(
        [&] { return play->Node("Screens/PlayingScreen/SoundToggle").ActiveInHierarchy(); }, 3.0));
    play->Frame();
    EXPECT_FALSE(platform::AudioMixer::Current().SoundOn()) << "remembered in the saves";
    EXPECT_EQ(device->listener.gain, 0.0f);
    // A second tap has to bring the sound back, which shows that the remembered silence is not
    // final.
    play->Tap(play->Node("Screens/PlayingScreen/SoundToggle"));
    EXPECT_TRUE(platform::AudioMixer::Current().SoundOn());
    EXPECT_EQ(device->listener.gain, 1.0f);
}

} // namespace
} // namespace tuft
