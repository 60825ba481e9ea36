// SaveParticleSystemState: keeps its node's particle emitter's emission rate in the PrefsStore
// across disabling and enabling, under "EmissionRate" followed by `ID` (so emitters sharing an
// ID share one stored rate). The first enabling comes before the emitter is looked up and
// restores nothing; a disabling before then has nothing to store. Relies on the engine's
// ParticleEmitter, which holds its emission settings itself, and the PrefsStore.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/particle_emitter.h"
#include "platform/scene/node_script.h"

#include <string>

namespace movement {

class SaveParticleSystemState : public platform::NodeScript {
    TUFT_SCRIPT(SaveParticleSystemState)
public:
    platform::Handle<platform::ParticleEmitter> particleSystem;
    // The emitter's emission settings: the emitter itself, whose rate over time they are.
    platform::Handle<platform::ParticleEmitter> emissionModule;
    int ID = 0;

    // "EmissionRate" + ID in decimal.
    std::string Key() const;

    void OnBeforeFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
