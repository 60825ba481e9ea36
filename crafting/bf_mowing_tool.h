// BF_MowingTool: the trimming tool, a particle emitter moved over the grass by another script
// (SurfaceFollow in our scenes). Every frame it probes straight down for the grass under it (the
// node with a BF_MowingManager), removes the manager's markers within its horizontal reach and
// plays its clipping effects while it moves over unmown grass; it stops them over bare ground,
// when it stands still, and - after a 0.2 s check - away from every marker.
//
// Standing still is read from the emitter's own particles: one older than 0.4 s still within
// 0.4 units of the tool. An emitter stopped that way whose particles have all died is played
// again, or the tool could never notice that it moves once more. The marker pass removes every
// marker within reach in one pass that keeps the others in order (what removing "the first entry
// equal to" each collected marker comes to, since equal markers are collected together). Relies
// on the node's particle emitter and the physics world.
#pragma once

#include "crafting/bf_mowing_manager.h"
#include "gameflow/level_roles.h"
#include "platform/media/particle_emitter.h"
#include "platform/routines/timed_routine.h"

#include <cstdint>
#include <vector>

namespace crafting {

class BF_MowingTool : public gameflow::MowingToolRole {
    TUFT_SCRIPT(BF_MowingTool)
public:
    // Standing still: a particle this near to the tool and this much older than newborn.
    static constexpr float kStillDistance = 0.4f;
    static constexpr float kStillAge = 0.4f;
    // The clippings check after leaving the markers.
    static constexpr float kFeedbackWait = 0.2f;

    // Horizontal reach: markers nearer than this are removed.
    float distanceToFillMarkers = 0.9f;
    // The clippings effect (optional).
    platform::Handle<platform::ParticleEmitter> particleFeedback;
    // The grass under the tool.
    platform::Handle<BF_MowingManager> mM;
    // The node's own emitter.
    platform::Handle<platform::ParticleEmitter> pS;
    // Snapshot of pS's live particles.
    std::vector<platform::Particle> particles;
    int numParticlesAlive = 0;
    // The feedback check routine is pending.
    bool isWaiting = false;
    // Horizontal distance to the nearest remaining marker, last measured.
    float closestMarker = 10000.0f;
    // Layers of the downward probe, one bit per layer.
    int m_Layer = 0;

    // Waits 0.2 s, then stops the clippings if the tool is still away from every marker (else
    // plays them), and clears isWaiting.
    platform::TimedRoutine WaitForFeedback();

    // Marker passes run so far, where the last one was centred and how many markers it removed:
    // what the trimmed-wool mask paints from.
    std::uint64_t MarkerPasses() const { return m_Passes; }
    platform::Vec3 LastPassCentre() const { return m_LastPassCentre; }
    int LastMown() const { return m_LastMown; }

    // Steps 6 to 8 of a frame over `grass`: measure, collect and remove in one pass, then the
    // feedback decision. OnFrame runs it once the tool is known to move; benchmarks call it alone.
    void MarkerPass(BF_MowingManager& grass);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void StopEffects();

    std::uint64_t m_Passes = 0;
    platform::Vec3 m_LastPassCentre;
    int m_LastMown = 0;
};

} // namespace crafting
