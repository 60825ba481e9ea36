/*
 * The emitter is looked up once, before the first frame; from then on each disabling writes its
 * rate to the preferences and each enabling reads it back. Both go through the same key, so the
 * two sides can't drift apart.
 */
#include "movement/save_particle_system_state.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace movement {

std::string SaveParticleSystemState::Key() const {
    return "EmissionRate" + std::to_string(ID);
}

void SaveParticleSystemState::OnBeforeFirstFrame() {
    particleSystem.Reset(Node().GetScript<platform::ParticleEmitter>());
    // Both handles refer to the one emitter, and the callbacks below test this one for null before
    // using it.
    emissionModule = particleSystem;
}

void SaveParticleSystemState::OnDisabled() {
    if (platform::ParticleEmitter* emission = emissionModule.Get()) {
        GetEngine().Prefs().SetFloat(Key(), emission->EmissionRate());
    }
}

void SaveParticleSystemState::OnEnabled() {
    if (platform::ParticleEmitter* emission = emissionModule.Get()) {
        // The current rate is the fallback, so with nothing stored under the key the emitter keeps
        // the rate it has.
        emission->SetEmissionRate(GetEngine().Prefs().GetFloat(Key(), emission->EmissionRate()));
    }
}

void SaveParticleSystemState::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "particleSystem", particleSystem);
    Field(visitor, "emissionModule", emissionModule);
    Field(visitor, "ID", ID);
}

} // namespace movement
