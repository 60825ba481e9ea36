// A stand-in for the engine's frame loop in tests: advances a FrameClock by a chosen dt and time
// scale, then runs the frame's steps that the routine and delayed-call schedulers live in, in the
// engine's order, remembering which step is running so that tests can check where things ran.
#pragma once

#include "platform/core/game_code_boundary.h"
#include "platform/routines/delayed_call_scheduler.h"
#include "platform/routines/frame_clock.h"
#include "platform/routines/routine_scheduler.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::testing {

enum class Phase { Outside, Update, FrameWaits, DelayedCalls, EndOfFrame };

struct FrameStepper {
    FrameClock clock;
    RoutineScheduler routines{clock};
    DelayedCallScheduler calls{clock};
    float timeScale = 1.0f;
    Phase phase = Phase::Outside;
    // Step 5 (every-frame hooks): where game code usually starts routines and schedules calls.
    std::function<void()> update;

    void Step(float dt) {
        ++clock.frame;
        clock.gameTime += static_cast<double>(dt * timeScale);
        clock.realTime += static_cast<double>(dt);
        phase = Phase::Update;
        if (update) {
            update();
        }
        phase = Phase::FrameWaits;
        routines.ResumeFrameWaits();
        phase = Phase::DelayedCalls;
        calls.RunDue();
        phase = Phase::EndOfFrame;
        routines.ResumeEndOfFrame();
        phase = Phase::Outside;
    }

    void Steps(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            Step(dt);
        }
    }
};

// An owner that names itself in log lines.
class FakeScript final : public GameCodeTarget {
public:
    explicit FakeScript(std::string name) : m_name(std::move(name)) {}
    std::string DescribeForLog() const override { return m_name; }

private:
    std::string m_name;
};

} // namespace platform::testing
