// The mixer's clock on the null device: how long a clip plays at each pitch, looping, stopping by
// hand and with the node, the time scale and the master switch, which change nothing of when a
// sound ends, and one-shots.
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/camera/camera.h"
#include "platform/scene/scene_node.h"
#include "tests/platform/audio/audio_fixture.h"

namespace platform::testing {
namespace {

// Drives an engine by hand in steps of 1/64 s and compares how long each sound lasts with the
// length of its clip. No samples are examined: the tests read the mixer's count of playing sounds,
// the voices the null device holds and the listener last passed to it. Sources and one-shots go
// through the same current mixer, so a sound left playing would show in later counts within a
// test. Time moves only when a test steps the engine, which makes the frame counts exact.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() { engine.SetConsoleLogging(false); }

    // The caller sets pitch, loop and the rest before Play. Every source gets its own node, so
    // deactivating or destroying that node touches no other source.
    AudioSource& Source(AudioClip& clip) {
        AudioSource& source = engine.CreateNode("Speaker").AddScript<AudioSource>();
        source.clip = &clip;
        return source;
    }
    // Frames until the source stops, at most `limit`.
    int FramesPlayed(const AudioSource& source, int limit = 1000) {
        int frames = 0;
        // The limit turns a sound that never ends into a wrong count of 1000 instead of a test
        // that hangs. A source that is not playing gives 0.
        while (source.IsPlaying() && frames < limit) {
            engine.Step(kFrame);
            ++frames;
        }
        return frames;
    }
    AudioMixer& Mixer() { return AudioMixer::Current(); }
    // The cast is to a reference, so a device of another kind throws std::bad_cast here and is
    // never read as the wrong type.
    NullAudioDevice& Device() { return dynamic_cast<NullAudioDevice&>(Mixer().Device()); }

    Engine engine;
};

TEST_F(MixerTest, AClipPlaysForItsLengthOverItsPitch) {
    // Half a second is 32 frames of 1/64 s.
    AudioClip& clip = SineClip(engine, 440.0, 0.5);
    // Frames are 32 divided by the pitch: 32 / 2 = 16 and 32 / 0.25 = 128. Pitch 100 is held to 4,
    // so 32 / 4 = 8.
    const struct {
        float pitch;
        int frames;
    } cases[] = {{1.0f, 32}, {2.0f, 16}, {0.25f, 128}, {100.0f, 8}};
    for (const auto& c : cases) {
        AudioSource& source = Source(clip);
        source.pitch = c.pitch; // 100 is heard as 4
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // Sources of earlier cases still exist but have ended, so the only voice is this one's.
        EXPECT_EQ(Device().LiveVoices(), 1u);
        EXPECT_EQ(FramesPlayed(source), c.frames) << "pitch " << c.pitch;
        EXPECT_EQ(Device().LiveVoices(), 0u) << "the device is told when it ends";
        EXPECT_EQ(source.Time(), 0.0f);
    }
}

TEST_F(MixerTest, PlayingAgainRestartsAndTimeIsThePositionInTheClip) {
    AudioSource& source = Source(SineClip(engine, 440.0, 0.5));
    source.Play();
    for (int i = 0; i < 10; ++i) {
        engine.Step(kFrame);
    }
    EXPECT_FLOAT_EQ(source.Time(), 10.0f / 64.0f);
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(Mixer().PlayingCount(), 1u);
    // A full 32 frames and not the 22 that were left: the restart discards the ten already played.
    EXPECT_EQ(FramesPlayed(source), 32);
}

TEST_F(MixerTest, ALoopingSourcePlaysUntilStoppedOrDisabled) {
    AudioSource& source = Source(SineClip(engine, 440.0, 0.25));
    source.loop = true;
    source.Play();
    for (int i = 0; i < 20; ++i) {
        engine.Step(kFrame);
    }
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 4.0f / 64.0f) << "20 frames into a clip of 16 wraps to 4";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Device().LiveVoices(), 0u);

    source.Play();
    // Played again first, so that it is the deactivation that stops it and not the earlier Stop.
    source.Node().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "deactivating the node stops it";
    // Set while the node is inactive, because it takes effect at the moment of enabling.
    source.playOnEnable = true;
    source.Node().SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "enabling plays it when playOnEnable";
    // `source` goes with its node, so from here on only the mixer and the device may be asked.
    engine.DestroyImmediate(source.Node());
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
    EXPECT_EQ(Device().LiveVoices(), 0u);
}

// Sounds keep real time: a paused game and a muted mixer end them when they would have ended.
TEST_F(MixerTest, NeitherTheTimeScaleNorTheSwitchChangesWhenASoundEnds) {
    AudioClip& clip = SineClip(engine, 440.0, 0.5);
    // At scale 0 game time stands still, yet the steps below still move the sound by 1/64 s each.
    engine.Time().SetTimeScale(0.0f);
    AudioSource& paused = Source(clip);
    paused.Play();
    EXPECT_EQ(FramesPlayed(paused), 32);

    engine.Time().SetTimeScale(1.0f);
    Mixer().SetSoundOn(false);
    AudioSource& muted = Source(clip);
    muted.Play();
    // One step brings the switch to the listener's gain. It also uses up a frame of the clip,
    // which leaves 31 of the 32.
    engine.Step(kFrame);
    EXPECT_EQ(Device().Listener().gain, 0.0f);
    EXPECT_EQ(FramesPlayed(muted), 31);
    Mixer().SetSoundOn(true);
    engine.Step(kFrame);
    EXPECT_EQ(Device().Listener().gain, 1.0f);
}

TEST_F(MixerTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioClip& clip = SineClip(engine, 440.0, 0.25);
    Mixer().PlayOneShot(clip);
    // One step of eight frames, 0.125 s, is half the clip, so the two shots are half a clip apart.
    engine.Step(kFrame * 8);
    Mixer().PlayOneShot(clip, 0.5f);
    EXPECT_EQ(Mixer().PlayingCount(), 2u);
    engine.Step(kFrame * 8); // the first ends (16 of 16), the second is half way
    EXPECT_EQ(Mixer().PlayingCount(), 1u);
    engine.Step(kFrame * 8);
    EXPECT_EQ(Mixer().PlayingCount(), 0u);
}

TEST_F(MixerTest, TheListenerIsTheMainCameraAndSpatialSourcesArePlaced) {
    SceneNode& cameraNode = engine.CreateNode("Camera");
    // The tag is what makes this camera the main one, and so the listener.
    cameraNode.SetTag(std::string(Camera::kMainCameraTag));
    cameraNode.AddScript<Camera>();
    cameraNode.SetPosition({1.0f, 2.0f, 3.0f});
    AudioSource& source = Source(SineClip(engine, 440.0, 0.5));
    source.spatial = true;
    source.Node().SetPosition({4.0f, 0.0f, 0.0f});
    source.Play();
    // The positions are read after a step, once the mixer has passed on where the camera and the
    // source are.
    engine.Step(kFrame);
    EXPECT_EQ(Device().Listener().position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(source.Params().position, Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(source.Params().spatial);
}

} // namespace
} // namespace platform::testing
