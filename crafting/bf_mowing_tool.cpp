// The tool's frame: probe, snapshot, standing still, moving, and the marker pass with its
// feedback decision.
#include "crafting/bf_mowing_tool.h"

#include "platform/core/errors.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace crafting {

// The node must carry an emitter: pS is used here and in later frames without a null check, while
// particleFeedback is optional throughout.
void BF_MowingTool::OnEnabled() {
    pS = Node().GetScript<platform::ParticleEmitter>();
    pS->Play();
    if (particleFeedback) {
        particleFeedback->Play();
    }
}

void BF_MowingTool::OnDisabled() {
    // Deactivation ends the pending check without its last line; a tool enabled again must be
    // able to start it once more.
    isWaiting = false;
}

void BF_MowingTool::StopEffects() {
    pS->Stop();
    if (particleFeedback) {
        particleFeedback->Stop();
    }
}

void BF_MowingTool::OnFrame() {
    platform::RaycastHit hit;
    // The ray starts one unit above the tool so that a tool touching the surface still finds it.
    // mM changes only on a hit: a node without a manager clears it, while a miss keeps the
    // previous grass.
    if (platform::PhysicsWorld::Current().Raycast(
            Node().Position() + platform::Vec3(0.0f, 1.0f, 0.0f), platform::Vec3(0.0f, -1.0f, 0.0f),
            hit, platform::mathf::Infinity, static_cast<std::uint32_t>(m_Layer))) {
        mM = hit.node->GetScript<BF_MowingManager>();
    }
    if (!mM) {
        StopEffects();
        return;
    }

    platform::ParticleEmitter& emitter = *pS;
    numParticlesAlive = static_cast<int>(emitter.GetParticles(particles));
    // Without particles there is nothing to judge movement by, so the frame ends before the marker
    // pass, after restarting an emitter that was stopped.
    if (numParticlesAlive == 0) {
        if (!emitter.IsEmitting()) {
            emitter.Play();
        }
        return;
    }

    const platform::Vec3 tool = emitter.Node().Position();
    // Age is tested through remaining life: with a start lifetime of 1.0 the limit is 0.6, so a
    // particle with 0.5 left is old enough. A lifetime of 0.4 or less lets no live particle
    // qualify.
    const float oldEnough = emitter.StartLifetime() - kStillAge;
    for (int i = 0; i < numParticlesAlive; ++i) {
        const platform::Particle& particle = particles[static_cast<std::size_t>(i)];
        if ((particle.position - tool).Magnitude() < kStillDistance &&
            particle.remainingLifetime < oldEnough) {
            if (emitter.IsEmitting()) {
                StopEffects();
            }
            return;
        }
    }

    if (!emitter.IsEmitting()) {
        emitter.Play();
        if (particleFeedback) {
            particleFeedback->Play();
        }
    }
    MarkerPass(*mM);
}

void BF_MowingTool::MarkerPass(BF_MowingManager& grass) {
    const platform::Vec3 t = pS->Node().Position();
    const float reach = distanceToFillMarkers;
    // This start value stands when no markers are left; with the default reach it counts as far
    // away.
    closestMarker = 1000.0f;
    std::vector<platform::Vec3>& markers = grass.markersPos;
    platform::Vec3* kept = markers.data();
    // Compacts in place: `kept` never gets ahead of the marker being read, so no unread entry is
    // overwritten. The distance ignores height, and closestMarker also counts markers removed in
    // this pass.
    for (const platform::Vec3& m : markers) {
        const float dx = m.x - t.x;
        const float dz = m.z - t.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d < closestMarker) {
            closestMarker = d;
        }
        // A marker exactly at the reach stays.
        if (!(d < reach)) {
            *kept++ = m;
        }
    }
    const auto remaining = static_cast<std::size_t>(kept - markers.data());
    m_LastMown = static_cast<int>(markers.size() - remaining);
    markers.resize(remaining);
    m_LastPassCentre = t;
    ++m_Passes;

    // With a reach of 0.9 the clippings are checked only beyond 1.8; between the two distances
    // nothing is mown but they keep playing. isWaiting allows one pending check at a time and
    // holds back a replay meanwhile.
    if (closestMarker > 2.0f * reach) {
        if (!isWaiting && particleFeedback) {
            isWaiting = true;
            StartRoutine(WaitForFeedback());
        }
    } else if (!isWaiting && particleFeedback && !particleFeedback->IsEmitting()) {
        particleFeedback->Play();
    }
}

platform::TimedRoutine BF_MowingTool::WaitForFeedback() {
    co_await platform::WaitSeconds(kFeedbackWait);
    // Reads closestMarker after the wait, so passes made during it decide the outcome.
    if (closestMarker > 2.0f * distanceToFillMarkers) {
        particleFeedback->Stop();
    } else if (!particleFeedback->IsEmitting()) {
        particleFeedback->Play();
    }
    isWaiting = false;
}

void BF_MowingTool::VisitFields(platform::FieldVisitor& visitor) {
    MowingToolRole::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "distanceToFillMarkers", distanceToFillMarkers);
    Field(visitor, "particleFeedback", particleFeedback);
    Field(visitor, "mM", mM, FieldStore::Transient);
    Field(visitor, "pS", pS, FieldStore::Transient);
    Field(visitor, "numParticlesAlive", numParticlesAlive, FieldStore::Transient);
    Field(visitor, "isWaiting", isWaiting, FieldStore::Transient);
    Field(visitor, "closestMarker", closestMarker, FieldStore::Transient);
    Field(visitor, "m_Layer", m_Layer);
}

} // namespace crafting
