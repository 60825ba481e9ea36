// Particle emitters stepped by the engine with a fixed frame delta: exact counts of births and
// deaths, movement along the node's forward axis, stopping, limits, and the time scale.
#include "platform/media/particle_emitter.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class Particles : public ::testing::Test {
protected:
    Particles() { engine.SetConsoleLogging(false); }

    // Rate and lifetime chosen so every count is exact in binary floating point.
    ParticleEmitter& Emitter(float rate, float lifetime, float speed = 0.0f) {
        SceneNode& node = engine.CreateNode("Tool");
        auto& e = node.AddScript<ParticleEmitter>();
        e.SetEmissionRate(rate);
        e.SetStartLifetime(lifetime);
        e.SetStartSpeed(speed);
        return e;
    }

    void Frames(int count, double dt = 0.25) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }

    Engine engine;
};

TEST_F(Particles, ParticlesAgeAndDieWithExactCounts) {
    // 4 per second at 0.25 s frames: one birth a frame; a lifetime of 1 s is 4 frames.
    ParticleEmitter& e = Emitter(4.0f, 1.0f);
    EXPECT_TRUE(e.IsEmitting()) << "plays on enable";
    const std::size_t expected[] = {1, 2, 3, 4, 4, 4};
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        engine.Step(0.25);
        EXPECT_EQ(e.ParticleCount(), expected[frame]) << "frame " << frame + 1;
    }
    // Oldest first, each a frame younger than the one before.
    const auto live = e.Particles();
    ASSERT_EQ(live.size(), 4u);
    EXPECT_FLOAT_EQ(live[0].remainingLifetime, 0.25f);
    EXPECT_FLOAT_EQ(live[3].remainingLifetime, 1.0f);

    e.Stop();
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying()) << "live particles remain after Stop";
    const std::size_t draining[] = {3, 2, 1, 0};
    for (const std::size_t count : draining) {
        engine.Step(0.25);
        EXPECT_EQ(e.ParticleCount(), count);
    }
    EXPECT_FALSE(e.IsPlaying());
}

TEST_F(Particles, FractionalEmissionCarriesOver) {
    // 2 per second at 0.25 s frames: a birth every second frame.
    ParticleEmitter& e = Emitter(2.0f, 10.0f);
    const std::size_t expected[] = {0, 1, 1, 2, 2, 3};
    for (const std::size_t count : expected) {
        engine.Step(0.25);
        EXPECT_EQ(e.ParticleCount(), count);
    }
}

TEST_F(Particles, ParticlesMoveAlongTheForwardAxisFromWhereTheyWereBorn) {
    ParticleEmitter& e = Emitter(4.0f, 10.0f, 2.0f);
    e.Node().SetPosition({1, 0, 0});
    e.Node().SetEulerAngles({0, 90, 0}); // forward is now +x
    Frames(1);
    e.Node().SetPosition({0, 5, 0});
    Frames(2);
    const auto live = e.Particles();
    ASSERT_EQ(live.size(), 3u);
    // The first moved two frames of 0.25 s at 2 units/s from (1, 0, 0).
    EXPECT_NEAR(live[0].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(live[0].position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(live[0].position.z, 0.0f, 1e-5f);
    EXPECT_NEAR(live[2].position.y, 5.0f, 1e-5f) << "born where the node is now";

    std::vector<Particle> snapshot;
    EXPECT_EQ(e.GetParticles(snapshot), 3u);
    EXPECT_EQ(snapshot[1].position, live[1].position);
}

TEST_F(Particles, LimitDurationAndClear) {
    struct Case {
        const char* name;
        int maxParticles;
        bool looping;
        float duration;
        int frames;
        std::size_t expected;
    };
    const Case cases[] = {
        {"limit drops births", 3, true, 5.0f, 8, 3},
        {"non-looping stops after its duration", 100, false, 1.0f, 8, 4},
        {"looping ignores the duration", 100, true, 1.0f, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEmitter& e = Emitter(4.0f, 100.0f);
        e.SetMaxParticles(c.maxParticles);
        e.SetLooping(c.looping);
        e.SetDuration(c.duration);
        Frames(c.frames);
        EXPECT_EQ(e.ParticleCount(), c.expected);
        e.Stop(true);
        EXPECT_EQ(e.ParticleCount(), 0u);
    }
}

TEST_F(Particles, PausedTimeAndDisabledEmittersFreeze) {
    ParticleEmitter& e = Emitter(4.0f, 1.0f);
    Frames(2);
    engine.Time().SetTimeScale(0.0f);
    Frames(4);
    EXPECT_EQ(e.ParticleCount(), 2u);
    EXPECT_FLOAT_EQ(e.Particles()[0].remainingLifetime, 0.75f);
    engine.Time().SetTimeScale(1.0f);

    e.SetEnabled(false);
    Frames(4);
    EXPECT_EQ(e.ParticleCount(), 2u);
    e.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(e.ParticleCount(), 3u);
}

TEST_F(Particles, EmittersWithoutPlayOnEnableWaitForPlay) {
    SceneNode& node = engine.CreateNode("Idle");
    node.SetActive(false);
    auto& e = node.AddScript<ParticleEmitter>();
    e.SetPlayOnEnable(false);
    e.SetEmissionRate(4.0f);
    node.SetActive(true);
    Frames(2);
    EXPECT_EQ(e.ParticleCount(), 0u);
    e.Emit(5);
    EXPECT_EQ(e.ParticleCount(), 5u);
    e.Play();
    Frames(1);
    EXPECT_EQ(e.ParticleCount(), 6u);
}

} // namespace
} // namespace platform::testing
