// The engine's clock as scripts read it: scaled game time, unscaled real time, the time scale and
// the fixed physics step.
//
// The clock is advanced only by the frame loop (from an injected frame duration), so tests and the
// headless runner step time exactly. Totals are kept in double so long runs do not drift; every
// value the game computes with is read as float.
#pragma once

#include <cstdint>

namespace platform {

class FrameTime {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    // Seconds of game time this frame (scaled, capped); the fixed step while physics steps run.
    float DeltaTime() const { return m_inPhysicsStep ? kFixedStep : m_deltaTime; }
    // Seconds of real time this frame, unaffected by the time scale.
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return kFixedStep; }

    // Game time since the start (sum of scaled frame steps).
    double GameTime() const { return m_gameTime; }
    // Real time since the start (sum of unscaled frame durations).
    double RealTime() const { return m_realTime; }

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }

    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds; }

    // The frame rate the window backends pace to; headless runs ignore it. 0 or less: unpaced.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // Frames begun so far; the first frame is 1.
    std::uint64_t FrameCount() const { return m_frameCount; }
    bool InPhysicsStep() const { return m_inPhysicsStep; }

private:
    friend class Engine;

    void BeginFrame(double dt) {
        ++m_frameCount;
        m_unscaledDeltaTime = static_cast<float>(dt);
        float scaled = static_cast<float>(dt) * m_timeScale;
        if (scaled > m_maximumDeltaTime) {
            scaled = m_maximumDeltaTime;
        }
        m_deltaTime = scaled;
        m_gameTime += static_cast<double>(scaled);
        m_realTime += dt;
    }

    std::uint64_t m_frameCount = 0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    float m_maximumDeltaTime = kDefaultMaximumDeltaTime;
    int m_targetFrameRate = -1;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    bool m_inPhysicsStep = false;
};

} // namespace platform
