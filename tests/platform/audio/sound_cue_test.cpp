// Sound cues: a clip on enabling, on a button's click by pointer, on a scene event, after a
// delay, and the report of an event that is not there.
#include "platform/audio/sound_cue.h"
#include "platform/components/register_engine_scripts.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/audio/audio_fixture.h"

#include <gmock/gmock.h>

namespace platform::testing {
namespace {

// The scene event that the tests raise by hand, while the cues know it only by the name registered
// below. Each cue is set up on an inactive node and then activated, since enabling is when it
// plays its clip or begins to listen. From there a click or a raised event leads to a sound in the
// current mixer, whose playing count the tests read between frames. Clicks need engine steps to
// arrive, and so do delays to run out.
EngineLocal<Event<void(int)>> s_OnScore;

class SoundCueTest : public LoopbackTest {
protected:
    SoundCueTest() {
        RegisterEngineScripts(engine.Scripts());
        // The lambda must return a reference: without `auto&` the return type would be deduced as
        // a value, and cues would listen to a copy of the event.
        engine.Scripts().Events().AddSceneEvent(
            "Game.OnScore", []() -> auto& { return s_OnScore.Get(); });
        engine.GetInput().AttachSource(&input);
        input.SetScreen({1000, 1000});
    }
    // `input` is destroyed before the base class and its engine, so the engine must let go of it
    // here.
    ~SoundCueTest() override { engine.GetInput().AttachSource(nullptr); }

    // A cue on a new node, inactive until `Enable`.
    SoundCue& Cue(SceneNode* parent = nullptr) {
        SceneNode& node = engine.CreateNode("Cue", parent);
        // Inactive before the script is added, so the cue is not enabled until the test has set
        // its fields.
        node.SetActive(false);
        SoundCue& cue = node.AddScript<SoundCue>();
        cue.clip = &clip;
        return cue;
    }
    // A 200 x 200 button at the bottom left of the screen.
    PushButton& Button() {
        SceneNode& canvas = engine.CreateNode("Canvas");
        canvas.AddScript<Canvas>();
        SceneNode& node = engine.CreateNode("Button", &canvas);
        auto& rect = node.AddScript<RectTransform>();
        // Anchors and pivot at zero pin the button's lower left corner to the canvas's, so it
        // covers 0 to 200 on both axes. The taps at 50 and 100 land inside.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({200, 200});
        node.AddScript<Image>();
        return node.AddScript<PushButton>();
    }
    std::size_t Playing() { return AudioMixer::Current().PlayingCount(); }

    AudioClip& clip = SineClip(engine, 440.0, 0.25);
    ScriptedSource input;
};

TEST_F(SoundCueTest, EnablingItsNodePlaysTheClipOnce) {
    SoundCue& cue = Cue();
    cue.Node().SetActive(true);
    // Counted before any step: the sound starts within SetActive itself.
    EXPECT_EQ(Playing(), 1u);
    // 16 frames are the whole 0.25 s clip, so nothing is left playing after them.
    EXPECT_GT(Rms(Frames(16)), kHeardRms);
    EXPECT_EQ(Playing(), 0u);
    EXPECT_LT(Rms(Step()), kSilentRms);

    cue.Node().SetActive(false);
    cue.playOnEnable = false;
    cue.Node().SetActive(true);
    EXPECT_EQ(Playing(), 0u);
}

TEST_F(SoundCueTest, AClickOnTheButtonPlaysIt) {
    SoundCue& cue = Cue();
    cue.playOnEnable = false;
    // With a source the name is looked up among that component's events. Without one it is looked
    // up among the scene's.
    cue.eventSource = &Button();
    cue.eventName = "OnClick";
    cue.Node().SetActive(true);
    EXPECT_EQ(Playing(), 0u);
    input.PressPointer(100, 100);
    // Press and release each get a frame of their own, so the engine sees the button held before
    // it is let go.
    Step();
    EXPECT_EQ(Playing(), 0u) << "a press is not a click";
    input.ReleasePointer(100, 100);
    EXPECT_GT(Rms(Step()), kHeardRms);
    // Two quick taps overlap with it and with each other.
    for (int i = 0; i < 2; ++i) {
        input.PressPointer(50, 50);
        Step();
        input.ReleasePointer(50, 50);
        Step();
    }
    // Only five frames have passed since the first click's sound began, fewer than its 16, so all
    // three still play.
    EXPECT_EQ(Playing(), 3u);

    cue.Node().SetActive(false);
    // Longer than the clip, so a count of zero below cannot be upset by the earlier sounds.
    Frames(20);
    input.PressPointer(100, 100);
    Step();
    input.ReleasePointer(100, 100);
    Step();
    EXPECT_EQ(Playing(), 0u) << "a disabled cue listens no more";
}

TEST_F(SoundCueTest, ASceneEventPlaysItAfterItsDelay) {
    SoundCue& cue = Cue();
    cue.playOnEnable = false;
    cue.eventName = "Game.OnScore";
    cue.delay = 0.25f;
    cue.Node().SetActive(true);
    s_OnScore->Raise(3);
    // A quarter second is 16 frames: the sound starts in the 16th.
    for (int frame = 1; frame <= 15; ++frame) {
        Step();
        EXPECT_EQ(Playing(), 0u) << "frame " << frame;
    }
    Step();
    EXPECT_EQ(Playing(), 1u);

    // Lets the first sound run out before the second event is raised.
    Frames(20);
    s_OnScore->Raise(4);
    cue.Node().SetActive(false);
    // Past the 16-frame delay but short of the end of a sound started then, so a delay that
    // outlived the cue would be caught still playing.
    Frames(20);
    EXPECT_EQ(Playing(), 0u) << "deactivated before its delay: silent";
}

TEST_F(SoundCueTest, AnEventThatIsNotThereIsReportedWithTheNamesThereAre) {
    SoundCue& onButton = Cue();
    onButton.eventSource = &Button();
    onButton.eventName = "OnPress";
    // Activated before the scene cue, which puts its error first in the log.
    onButton.Node().SetActive(true);
    SoundCue& onScene = Cue();
    onScene.eventName = "Game.OnScores";
    onScene.Node().SetActive(true);
    // Asserted, because the two entries are indexed next.
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_THAT(
        log.Entries()[0].text,
        ::testing::HasSubstr("Button (PushButton) has no event \"OnPress\" (its events: OnClick)"));
    EXPECT_THAT(log.Entries()[1].text,
                ::testing::HasSubstr(
                    "the scene has no event \"Game.OnScores\" (its events: Game.OnScore)"));
    EXPECT_EQ(Playing(), 2u) << "each still plays on enabling";
}

} // namespace
} // namespace platform::testing
