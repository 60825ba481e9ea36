// Stored fields: curves and gradients read from their JSON form come back sorted, and emitter
// settings copy from one component to another.
#include "platform/media/curve.h"
#include "platform/media/gradient.h"
#include "platform/media/particle_emitter.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_copy.h"
#include "platform/serialization/json_form.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Reads curves and gradients from JSON text and copies an emitter's settings, then checks
// behaviour as well as fields. Keys are written in reverse order, so a correct evaluation depends
// on the sorting done while reading.
TEST(StoredMedia, CurveKeysReadOutOfOrderAreSorted) {
    Curve curve;
    const auto result =
        OverwriteFromJson(curve, R"({"keys":[{"time":1,"value":4,"inTangent":0,"outTangent":0},
                           {"time":0,"value":2,"inTangent":0,"outTangent":0}]})");
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(curve.KeyCount(), 2u);
    EXPECT_EQ(curve.Key(0).time, 0.0f);
    // With flat tangents the midpoint lies halfway between 2 and 4; unsorted keys would put the
    // segment the wrong way round.
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);

    Curve copy;
    ASSERT_TRUE(OverwriteFromJson(copy, ToJson(curve)).Ok());
    EXPECT_EQ(copy, curve);
}

TEST(StoredMedia, GradientReadsKeysAndModeByName) {
    Gradient g;
    const auto result =
        OverwriteFromJson(g, R"({"colorKeys":[{"color":{"r":0,"g":0,"b":1,"a":1},"time":1},
                            {"color":{"r":1,"g":0,"b":0,"a":1},"time":0}],
              "alphaKeys":[{"alpha":1,"time":0}], "mode":"Fixed"})");
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(g.Mode(), GradientMode::Fixed);
    EXPECT_EQ(g.ColorKeys().front().color, Rgba::Red);
    // In fixed mode the next colour key after 0.5 is blue at 1. The single alpha key at 0 holds
    // its value of 1 beyond its time, so the result is opaque.
    EXPECT_EQ(g.Evaluate(0.5f), Rgba::Blue);
}

TEST(StoredMedia, EmitterSettingsCopyButNotItsParticles) {
    Engine engine;
    engine.SetConsoleLogging(false);
    auto& source = engine.CreateNode("A").AddScript<ParticleEmitter>();
    source.SetEmissionRate(4.0f);
    source.SetStartLifetime(0.5f);
    source.SetLooping(false);
    // Gives the source live particles, which are running state and not settings. No frame is
    // stepped afterwards, so a particle on the target could have come from nowhere but the copy.
    source.Emit(3);
    auto& target = engine.CreateNode("B").AddScript<ParticleEmitter>();
    ASSERT_TRUE(CopyStoredFields(source, target));
    EXPECT_EQ(target.EmissionRate(), 4.0f);
    EXPECT_EQ(target.StartLifetime(), 0.5f);
    EXPECT_FALSE(target.Looping());
    EXPECT_EQ(target.ParticleCount(), 0u);
}

} // namespace
} // namespace platform::testing
