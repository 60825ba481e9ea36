// The mix as heard, through OpenAL Soft's loopback device: a played clip is heard and ends when it
// should, a looped one until it is stopped, sound off is silence, and a sound following a speed
// rises in pitch and loudness with it.
#include "platform/audio/audio_source.h"
#include "platform/audio/speed_sound.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "tests/platform/audio/audio_fixture.h"

#include <gmock/gmock.h>

namespace platform::testing {
namespace {

// Keeps a speed the way the needle does: in declared run-time fields.
class Runner : public NodeScript {
    TUFT_SCRIPT(Runner)
public:
    // Read by SpeedSound through the name given in `speedField`, so it changes from test to test
    // without the sound knowing this class.
    float m_Speed = 0.0f;
    bool m_IsMoving = false;
    bool m_IsMovingForward = true;
    // An int on purpose: it is the existing field of the wrong type that a test names where a bool
    // is wanted.
    int m_Laps = 0;
    // Makes the members findable by name. The strings given to SpeedSound must match these
    // exactly, and the type passed here is the one its error messages judge.
    void VisitFields(FieldVisitor& visitor) override {
        NodeScript::VisitFields(visitor);
        Field(visitor, "m_Speed", m_Speed, FieldStore::Transient);
        Field(visitor, "m_IsMoving", m_IsMoving, FieldStore::Transient);
        Field(visitor, "m_IsMovingForward", m_IsMovingForward, FieldStore::Transient);
        Field(visitor, "m_Laps", m_Laps);
    }
};

class Loopback : public LoopbackTest {
protected:
    // Each call makes a new node, so sources never share one. The source holds a pointer to the
    // clip and does not start playing until told to.
    AudioSource& Source(AudioClip& clip) {
        AudioSource& source = engine.CreateNode("Speaker").AddScript<AudioSource>();
        source.clip = &clip;
        return source;
    }
};

TEST_F(Loopback, APlayedClipIsHeardUntilItEnds) {
    // A quarter second: 16 frames.
    AudioSource& source = Source(SineClip(engine, 440.0, 0.25));
    source.Play();
    // 0.25 s at 64 frames a second is 16 frames. The last of them still carries sound, so the end
    // is checked only after the loop.
    for (int frame = 1; frame <= 16; ++frame) {
        EXPECT_GT(Rms(Step()), kHeardRms) << "frame " << frame;
    }
    EXPECT_FALSE(source.IsPlaying());
    for (int frame = 17; frame <= 20; ++frame) {
        EXPECT_LT(Rms(Step()), kSilentRms) << "frame " << frame;
    }
    EXPECT_EQ(loopback->PlayingVoices(), 0u);
}

TEST_F(Loopback, ALoopedSourceIsHeardUntilStopped) {
    // 0.1 s is 6.4 frames, so the clip wraps in the middle of a frame and not only on its edge.
    AudioSource& source = Source(SineClip(engine, 440.0, 0.1));
    source.loop = true;
    source.Play();
    // Two seconds, twenty times the clip; each quarter second is heard whole.
    for (int quarter = 0; quarter < 8; ++quarter) {
        const std::vector<float> mix = Frames(16);
        EXPECT_GT(Rms(mix), kHeardRms) << "quarter " << quarter;
        // 16 frames of 750 stereo samples are 24000 floats: no part of the quarter second is
        // missing from the mix.
        EXPECT_EQ(mix.size(), 16u * 750u * 2u);
    }
    source.Stop();
    EXPECT_LT(Rms(Frames(4)), kSilentRms);
}

TEST_F(Loopback, SoundOffIsSilenceAndTheSoundGoesOn) {
    // 0.5 s is 32 frames, the budget that the steps below use up exactly.
    AudioSource& source = Source(SineClip(engine, 440.0, 0.5));
    source.Play();
    EXPECT_GT(Rms(Frames(4)), kHeardRms);
    AudioMixer::Current().SetSoundOn(false);
    Step(); // OpenAL fades a change of gain in over a few milliseconds
    EXPECT_LT(Rms(Frames(8)), kSilentRms);
    // 13 of the 32 frames have passed. Switching sound off silences the mix but leaves the source
    // running.
    EXPECT_TRUE(source.IsPlaying());
    AudioMixer::Current().SetSoundOn(true);
    EXPECT_GT(Rms(Frames(4)), kHeardRms) << "heard again where the sound now is";
    Frames(15);
    EXPECT_FALSE(source.IsPlaying()) << "ended on time: 4 + 1 + 8 + 4 + 15 frames";
}

// Puts the runner and the sound that follows it on one node. Speeds 1 to 10 map in a straight line
// to volumes 0.3 to 1 and pitches 0.8 to 1.6: 5.5 is half way, (5.5 - 1) / 9 = 0.5, which gives
// pitch 1.2. Speeds outside the range are heard as its nearer end.
class FollowedSpeed : public Loopback {
protected:
    FollowedSpeed() {
        engine.Scripts().Register<Runner>();
        SceneNode& node = engine.CreateNode("Needle");
        runner = &node.AddScript<Runner>();
        sound = &node.AddScript<SpeedSound>();
        // Nothing here calls Play or sets `loop`: SpeedSound does the starting and the repeating.
        // 1000 Hz for 0.5 s is 500 whole cycles, so the wave joins up where the clip wraps.
        sound->source = &Source(SineClip(engine, 1000.0, 0.5));
        sound->target = runner;
        sound->speedField = "m_Speed";
        sound->activeField = "m_IsMoving";
        sound->minSpeed = 1.0f;
        sound->maxSpeed = 10.0f;
        sound->minVolume = 0.3f;
        sound->maxVolume = 1.0f;
        sound->minPitch = 0.8f;
        sound->maxPitch = 1.6f;
    }
    // The mix of a quarter second at `speed`, after a frame to settle.
    std::vector<float> At(float speed) {
        runner->m_Speed = speed;
        // This frame's mix is thrown away, since it may still hold the change from the previous
        // speed and would blur the measurement.
        Step();
        return Frames(16);
    }

    Runner* runner = nullptr;
    SpeedSound* sound = nullptr;
};

TEST_F(FollowedSpeed, PitchAndLoudnessRiseWithTheSpeed) {
    runner->m_IsMoving = true;
    const struct {
        float speed;
        // The clip's 1000 Hz times the pitch expected at that speed.
        double hertz;
    } cases[] = {{0.0f, 800.0}, {1.0f, 800.0}, {5.5f, 1200.0}, {10.0f, 1600.0}, {40.0f, 1600.0}};
    double quieter = 0.0;
    double lower = 0.0;
    // The cases must stay in rising order of speed, because each is compared with the one before
    // it.
    for (const auto& c : cases) {
        const std::vector<float> mix = At(c.speed);
        EXPECT_NEAR(Frequency(mix), c.hertz, 10.0) << "speed " << c.speed;
        // The slack lets equal loudness pass: speeds 0 and 1 share the lowest volume, 10 and 40
        // the highest.
        EXPECT_GE(Rms(mix), quieter * 0.999) << "speed " << c.speed;
        EXPECT_GE(Frequency(mix), lower - 10.0) << "speed " << c.speed;
        quieter = Rms(mix);
        lower = Frequency(mix);
    }
    // `quieter` now holds the loudness at speed 40, at volume 1. Against 0.3 the ratio should be
    // near 3.3, so 2.5 leaves room for measuring.
    EXPECT_GT(quieter, Rms(At(1.0f)) * 2.5) << "full volume against 0.3";
}

TEST_F(FollowedSpeed, SilentWhileTheTargetIsNotMoving) {
    // 8 is well inside the speed range, so the silence can only come from `m_IsMoving`, which
    // starts false.
    runner->m_Speed = 8.0f;
    EXPECT_LT(Rms(Frames(8)), kSilentRms);
    runner->m_IsMoving = true;
    EXPECT_GT(Rms(Frames(8)), kHeardRms);
    runner->m_IsMoving = false;
    // One frame for the fade-out, so that the next eight are measured in full silence.
    Step();
    EXPECT_LT(Rms(Frames(8)), kSilentRms);
    runner->m_IsMoving = true;
    runner->SetEnabled(false);
    Step();
    EXPECT_LT(Rms(Frames(8)), kSilentRms) << "a disabled target is not moving";
}

TEST_F(FollowedSpeed, EachTurnPlaysThePulse) {
    // One frame long: the pulse is counted after the step that starts it and gone after the next.
    sound->pulseClip = &SineClip(engine, 300.0, 1.0 / 64.0);
    sound->pulseField = "m_IsMovingForward";
    runner->m_IsMoving = true;
    // The first frame starts the loop and takes the direction as it stands. Only a later change
    // counts as a turn.
    Step();
    const std::size_t playing = AudioMixer::Current().PlayingCount();
    EXPECT_EQ(playing, 1u) << "the loop alone";
    runner->m_IsMovingForward = false;
    Step();
    EXPECT_EQ(AudioMixer::Current().PlayingCount(), 2u) << "a turn plays the pulse";
    Step();
    EXPECT_EQ(AudioMixer::Current().PlayingCount(), 1u);
}

TEST_F(FollowedSpeed, AFieldThatIsNotThereIsReportedOnceAndStaysSilent) {
    const struct {
        const char* speed;
        const char* active;
        const char* message;
    } cases[] = {
        {"m_Sped", "m_IsMoving", "cannot follow Needle (Runner): it has no field \"m_Sped\""},
        {"m_IsMoving", "",
         "cannot follow Needle (Runner): its field \"m_IsMoving\" is not a float"},
        {"m_Speed", "m_Laps", "cannot follow Needle (Runner): its field \"m_Laps\" is not a bool"},
    };
    runner->m_IsMoving = true;
    runner->m_Speed = 5.0f;
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one below belongs to that case alone.
        log.Clear();
        // A frame without a target parts the cases, so the sound takes up the runner anew. Both
        // names are set before the target is given back.
        sound->target = nullptr;
        Step();
        sound->speedField = c.speed;
        sound->activeField = c.active;
        sound->target = runner;
        EXPECT_LT(Rms(Frames(4)), kSilentRms) << c.speed;
        // Four frames have run with the bad field, so a count of one shows that the error is not
        // repeated each frame. The assertion also guards the `front()` below.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.speed;
        EXPECT_THAT(log.Entries().front().text, ::testing::HasSubstr(c.message));
    }
}

} // namespace
} // namespace platform::testing
