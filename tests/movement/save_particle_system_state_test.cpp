// SaveParticleSystemState: the rate kept in the PrefsStore across disabling and enabling, the
// first enabling that finds nothing, and emitters sharing an ID.
#include "movement/save_particle_system_state.h"
#include "platform/media/particle_emitter.h"
#include "tests/movement/movement_fixture.h"

namespace movement {
namespace {

class SaveParticleStateTest : public movement_testing::MovementTest {
protected:
    SaveParticleSystemState& Emitter(const char* name, int id, float rate) {
        platform::SceneNode& node = engine.CreateNode(name);
        node.AddScript<platform::ParticleEmitter>().SetEmissionRate(rate);
        auto& save = node.AddScript<SaveParticleSystemState>();
        // Assigned once AddScript has returned, so an enabling that runs inside AddScript does not
        // see this ID yet.
        save.ID = id;
        return save;
    }
};

TEST_F(SaveParticleStateTest, KeepsTheRateUnderItsKeyAcrossDisabling) {
    // Differs from the emitter's 12, so a restore at the first enabling would show up as 99.
    engine.Prefs().SetFloat("EmissionRate7", 99.0f); // a stored rate from an earlier run
    SaveParticleSystemState& save = Emitter("Sparks", 7, 12.0f);
    platform::ParticleEmitter& emitter = *save.Node().GetScript<platform::ParticleEmitter>();
    Frame();
    EXPECT_EQ(save.Key(), "EmissionRate7");
    EXPECT_FLOAT_EQ(emitter.EmissionRate(), 12.0f) << "the first enabling restores nothing";
    EXPECT_EQ(save.particleSystem.Get(), &emitter);
    EXPECT_EQ(save.emissionModule.Get(), &emitter);

    // Disabling writes the current rate, so 12 replaces the 99. The rate is then set to 3 while
    // the node is inactive, to tell a restored 12 from a rate that was simply left alone.
    save.Node().SetActive(false);
    EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("EmissionRate7", -1.0f), 12.0f);
    emitter.SetEmissionRate(3.0f);
    save.Node().SetActive(true);
    EXPECT_FLOAT_EQ(emitter.EmissionRate(), 12.0f);
}

TEST_F(SaveParticleStateTest, WithNothingStoredTheCurrentRateStays) {
    SaveParticleSystemState& save = Emitter("Smoke", 1, 5.0f);
    Frame();
    save.SetEnabled(false);
    // Disabling has just stored 5, so the key must be deleted between it and the enabling;
    // otherwise the case of a missing key would not be reached.
    engine.Prefs().DeleteKey("EmissionRate1");
    save.SetEnabled(true);
    EXPECT_FLOAT_EQ(save.Node().GetScript<platform::ParticleEmitter>()->EmissionRate(), 5.0f);
}

TEST_F(SaveParticleStateTest, TwoEmittersWithOneIdShareOneStoredRate) {
    SaveParticleSystemState& a = Emitter("A", 4, 10.0f);
    SaveParticleSystemState& b = Emitter("B", 4, 20.0f);
    Frame();
    // The order of the two disablings decides the result: the later one wins, so A comes back with
    // B's 20 instead of its own 10.
    a.SetEnabled(false); // stores 10
    b.SetEnabled(false); // overwrites with 20
    a.SetEnabled(true);
    EXPECT_FLOAT_EQ(a.Node().GetScript<platform::ParticleEmitter>()->EmissionRate(), 20.0f);
}

} // namespace
} // namespace movement
