// `ParticleEmitter`: a component that emits simple particles from its node and the per-engine
// simulation that moves them, once per frame at the frame systems' place (after the frame's
// routines and delayed calls) by the scaled frame delta, so a paused time scale freezes them.
//
// The simulation is deterministic - no randomness - so tests and the headless runner can count
// particles exactly. One frame of dt, per emitter that is active and enabled:
//   1. every live particle loses dt of its remaining lifetime; those left with 0 or less die; the
//      others move by velocity x dt;
//   2. while emitting, the emission rate (particles per second) x dt is added to an accumulator
//      and its whole part is born (fractions carry over to the next frame). Births beyond the
//      particle limit are dropped, not deferred. A newborn starts at the node's world position
//      with the full start lifetime, start speed along the node's forward axis, the start size
//      and colour; it is not aged in the frame it is born;
//   3. a non-looping emitter stops emitting once it has played Duration() seconds (births for
//      the part of the frame before that still happen); a looping one emits until stopped.
// So a particle of lifetime L seen in frames of dt lives in L / dt frames, and a steady stream of
// rate r holds r x L particles.
//
// Play() starts emitting (from the start of the duration; playing already: nothing). Stop()
// stops emitting and lets the live particles age out; Stop(true) also clears them. A disabled
// emitter is not simulated and keeps its particles; on enabling it plays if PlayOnEnable() (the
// default). Positions are in world space: moving the node moves only particles born later.
// Relies on NodeScript, the engine's frame systems and EngineLocal.
#pragma once

#include "platform/math/rgba.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float size = 1.0f;
    Rgba color = Rgba::White;
};

class ParticleEmitter final : public NodeScript {
    TUFT_SCRIPT(ParticleEmitter)
public:
    // --- settings (negative values are taken as 0) -------------------------------------------
    float StartLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = NonNegative(seconds); }
    // Along the node's forward axis, in units per second; 0 leaves particles where they are born.
    float StartSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float speed) { m_startSpeed = speed; }
    float StartSize() const { return m_startSize; }
    void SetStartSize(float size) { m_startSize = NonNegative(size); }
    Rgba StartColor() const { return m_startColor; }
    void SetStartColor(Rgba color) { m_startColor = color; }
    // Particles per second.
    float EmissionRate() const { return m_emissionRate; }
    void SetEmissionRate(float perSecond) { m_emissionRate = NonNegative(perSecond); }
    int MaxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count) { m_maxParticles = count > 0 ? count : 0; }
    bool Looping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = NonNegative(seconds); }
    bool PlayOnEnable() const { return m_playOnEnable; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }

    // --- control -------------------------------------------------------------------------------
    void Play();
    void Stop(bool clearParticles = false);
    void Clear();
    // Adds `count` particles at once (within the limit), emitting or not.
    void Emit(int count);

    bool IsEmitting() const { return m_emitting; }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    // Seconds played since Play().
    float PlayTime() const { return m_playTime; }

    // --- live particles ------------------------------------------------------------------------
    std::size_t ParticleCount() const { return m_particles.size(); }
    // Oldest first. Valid until the next simulation step or control call.
    std::span<const Particle> Particles() const { return m_particles; }
    // Copies the live particles into `out` (resized to fit) and returns how many there are.
    std::size_t GetParticles(std::vector<Particle>& out) const;

    // One frame of the simulation described above; the engine calls it, tests may too.
    void Simulate(float dt);

    void OnEnabled() override;
    void OnDisabled() override;
    // The settings: "startLifetime", "startSpeed", "startSize", "startColor", "emissionRate",
    // "maxParticles", "looping", "duration", "playOnEnable". Live particles are never stored.
    void VisitFields(FieldVisitor& visitor) override;

private:
    static float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }
    void Spawn(int count);

    float m_startLifetime = 5.0f;
    float m_startSpeed = 5.0f;
    float m_startSize = 1.0f;
    Rgba m_startColor = Rgba::White;
    float m_emissionRate = 10.0f;
    int m_maxParticles = 1000;
    bool m_looping = true;
    float m_duration = 5.0f;
    bool m_playOnEnable = true;

    bool m_emitting = false;
    float m_playTime = 0.0f;
    float m_accumulator = 0.0f;
    std::vector<Particle> m_particles;
};

} // namespace platform
