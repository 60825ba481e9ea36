// The particle simulation: one per engine, a frame system stepping every enabled emitter.
#include "platform/media/particle_emitter.h"

#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

class ParticleSimulation final : public FrameSystem {
public:
    void Add(ParticleEmitter& emitter) {
        if (std::find(m_emitters.begin(), m_emitters.end(), &emitter) == m_emitters.end()) {
            m_emitters.emplace_back(&emitter);
        }
    }
    void Remove(ParticleEmitter& emitter) {
        const auto it = std::find(m_emitters.begin(), m_emitters.end(), &emitter);
        if (it != m_emitters.end()) {
            m_emitters.erase(it);
        }
    }

    void AfterFrameScripts(float scaledDelta) override {
        // By index over a size fixed at the start: an emitter enabled by another's step (none
        // do today) waits for the next frame, and one removed meanwhile reads as none.
        const std::size_t count = m_emitters.size();
        for (std::size_t i = 0; i < count && i < m_emitters.size(); ++i) {
            if (ParticleEmitter* emitter = m_emitters[i].Get();
                emitter != nullptr && emitter->IsActiveAndEnabled()) {
                emitter->Simulate(scaledDelta);
            }
        }
    }

private:
    std::vector<Handle<ParticleEmitter>> m_emitters;
};

std::unique_ptr<ParticleSimulation> MakeSimulation() {
    auto simulation = std::make_unique<ParticleSimulation>();
    // The engine keeps the pointer; the simulation lives in the engine's locals, which the engine
    // destroys after its frame-system list.
    Engine::Current().AddFrameSystem(simulation.get());
    return simulation;
}

EngineLocal<std::unique_ptr<ParticleSimulation>> s_simulation(&MakeSimulation);

} // namespace

void ParticleEmitter::OnEnabled() {
    s_simulation.Get()->Add(*this);
    if (m_playOnEnable) {
        Play();
    }
}

void ParticleEmitter::OnDisabled() {
    s_simulation.Get()->Remove(*this);
}

void ParticleEmitter::Play() {
    if (m_emitting) {
        return;
    }
    m_emitting = true;
    m_playTime = 0.0f;
    m_accumulator = 0.0f;
}

void ParticleEmitter::Stop(bool clearParticles) {
    m_emitting = false;
    if (clearParticles) {
        Clear();
    }
}

void ParticleEmitter::Clear() {
    m_particles.clear();
}

void ParticleEmitter::Emit(int count) {
    Spawn(count);
}

std::size_t ParticleEmitter::GetParticles(std::vector<Particle>& out) const {
    out.assign(m_particles.begin(), m_particles.end());
    return out.size();
}

void ParticleEmitter::Spawn(int count) {
    const auto limit = static_cast<std::size_t>(m_maxParticles);
    if (count <= 0 || m_particles.size() >= limit) {
        return;
    }
    const std::size_t born = std::min(static_cast<std::size_t>(count), limit - m_particles.size());
    const Vec3 origin = Node().Position();
    const Vec3 velocity = Node().Forward() * m_startSpeed;
    for (std::size_t i = 0; i < born; ++i) {
        m_particles.push_back(
            {origin, velocity, m_startLifetime, m_startLifetime, m_startSize, m_startColor});
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    // 1. Age, kill, move; order is kept so the oldest stay first.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Particle& p = m_particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            continue;
        }
        p.position += p.velocity * dt;
        if (kept != i) {
            m_particles[kept] = p;
        }
        ++kept;
    }
    m_particles.resize(kept);
    if (!m_emitting) {
        return;
    }
    // 2 and 3. Births for the part of the frame inside the duration.
    float emittingFor = dt;
    if (!m_looping && m_playTime + dt >= m_duration) {
        emittingFor = std::max(0.0f, m_duration - m_playTime);
        m_emitting = false;
    }
    m_playTime += dt;
    m_accumulator += m_emissionRate * emittingFor;
    const float whole = std::floor(m_accumulator);
    m_accumulator -= whole;
    Spawn(static_cast<int>(std::min(whole, static_cast<float>(m_maxParticles))));
}

void ParticleEmitter::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "startLifetime", m_startLifetime);
    Field(visitor, "startSpeed", m_startSpeed);
    Field(visitor, "startSize", m_startSize);
    Field(visitor, "startColor", m_startColor);
    Field(visitor, "emissionRate", m_emissionRate);
    Field(visitor, "maxParticles", m_maxParticles);
    Field(visitor, "looping", m_looping);
    Field(visitor, "duration", m_duration);
    Field(visitor, "playOnEnable", m_playOnEnable);
}

} // namespace platform
