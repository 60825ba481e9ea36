// DelayedCallScheduler: the frame each call runs in, their order, cancelling by name and by owner,
// calls that schedule or cancel from inside a call, errors at the boundary and refused input.
#include "platform/log/log.h"
#include "platform/routines/delayed_call_scheduler.h"
#include "tests/platform/routines/frame_stepper.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::FakeScript;
using testing::FrameStepper;
using testing::Phase;

// Drives a DelayedCallScheduler through a FrameStepper and checks which calls ran, in which frame
// and in which phase. The fixture's helper schedules calls that append a record to a shared vector
// when they run, so the vector's order is the order of execution. The tests step the clock by hand
// and compare that vector, or the names in it, with the expected result. The first test schedules
// from the update hook, inside a frame; the others mostly schedule before the first step.
struct Ran {
    std::string name;
    std::uint64_t frame;
    Phase phase;

    friend bool operator==(const Ran&, const Ran&) = default;
};

// GoogleTest builds a fresh fixture for each TEST_F, so clock, pending calls and records start
// anew. Two owners share one scheduler to show that cancelling stays within an owner.
class DelayedCalls : public ::testing::Test {
protected:
    // Schedules a call that records its name, frame and step.
    bool Schedule(const GameCodeTarget* owner, const std::string& name, float delay) {
        // The name is captured by value because the call runs after this function has returned.
        // Frame and phase are read when the call runs, not when it is scheduled.
        return stepper.calls.Schedule(owner, name, delay, [this, name] {
            ran.push_back({name, stepper.clock.frame, stepper.phase});
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Ran& r : ran) {
            names.push_back(r.name);
        }
        return names;
    }

    std::vector<Ran> ran;
    FrameStepper stepper;
    FakeScript script{"Loom on node 'Workshop/Loom'"};
    FakeScript other{"Loom on node 'Workshop/Spare'"};
};

TEST_F(DelayedCalls, RunAtStep6OfTheFrameTheirGameTimeIsReached) {
    struct Case {
        const char* name;
        float delay;
        float timeScale;
        std::vector<std::uint64_t> frames; // within 8 frames of dt 0.25, scheduled in frame 1
    };
    const Case cases[] = {
        {"zero delay runs this frame", 0.0f, 1.0f, {1}},
        {"negative delay too", -2.0f, 1.0f, {1}},
        {"one dt", 0.25f, 1.0f, {2}},
        {"just over one dt", 0.3f, 1.0f, {3}},
        {"one second", 1.0f, 1.0f, {5}},
        {"half time scale", 0.25f, 0.5f, {3}},
        {"paused game holds it", 0.25f, 0.0f, {}},
        {"zero delay while paused", 0.0f, 0.0f, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        stepper.timeScale = c.timeScale;
        // One stepper serves all cases, so frames are counted from the case's first step: in the
        // second case first is 9, and a call run in clock frame 10 would count as frame 2.
        const std::uint64_t first = stepper.clock.frame + 1;
        // The hook runs after the clock has advanced and before the delayed-call step. Counting
        // game time from the start of the case, a 0.3 second delay begins at 0.25 and is due at
        // 0.55: frame 2 reaches only 0.5, frame 3 reaches 0.75.
        stepper.update = [&] {
            if (stepper.clock.frame == first) {
                Schedule(&script, "NextStep", c.delay);
            }
        };
        stepper.Steps(8, 0.25f);
        std::vector<std::uint64_t> frames;
        for (const Ran& r : ran) {
            EXPECT_EQ(r.phase, Phase::DelayedCalls);
            frames.push_back(r.frame - first + 1);
        }
        EXPECT_EQ(frames, c.frames);
        stepper.calls.CancelAll(&script);
    }
}

TEST_F(DelayedCalls, RunInDueOrderTiesInSchedulingOrder) {
    Schedule(&script, "C", 0.5f);
    Schedule(&other, "A", 0.25f);
    Schedule(&script, "B", 0.25f);
    Schedule(&script, "D", 0.5f);
    Schedule(&other, "Now", -1.0f);
    // One step of a second makes all five due in the same pass, so due times alone set the order:
    // Now, then A and B at 0.25, then C and D at 0.5, each pair as scheduled.
    stepper.Step(1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Now", "A", "B", "C", "D"}));
    EXPECT_EQ(stepper.calls.PendingCount(), 0u);
}

TEST_F(DelayedCalls, CancelByNameOnOneOwnerAndCancelAll) {
    Schedule(&script, "NextStep", 0.25f);
    Schedule(&script, "NextStep", 0.5f);
    Schedule(&script, "UpdateStep", 0.25f);
    Schedule(&other, "NextStep", 0.25f);
    EXPECT_TRUE(stepper.calls.IsPending(&script, "NextStep"));

    EXPECT_EQ(stepper.calls.Cancel(&script, "NextStep"), 2u);
    EXPECT_EQ(stepper.calls.Cancel(&script, "NoSuchStep"), 0u);
    // A null owner is no wildcard: the other script's NextStep is pending here and stays so.
    EXPECT_EQ(stepper.calls.Cancel(nullptr, "NextStep"), 0u);
    EXPECT_FALSE(stepper.calls.IsPending(&script, "NextStep"));
    EXPECT_TRUE(stepper.calls.IsPending(&script, "UpdateStep"));
    EXPECT_TRUE(stepper.calls.IsPending(&other, "NextStep"));
    stepper.Steps(3, 0.25f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"UpdateStep", "NextStep"}));
    EXPECT_EQ(ran[1], (Ran{"NextStep", 1, Phase::DelayedCalls}));

    ran.clear();
    Schedule(&script, "NextStep", 0.25f);
    Schedule(&script, "UpdateStep", 0.0f);
    Schedule(&other, "UpdateStep", 0.25f);
    EXPECT_EQ(stepper.calls.CancelAll(&script), 2u);
    EXPECT_EQ(stepper.calls.PendingCount(), 1u);
    stepper.Steps(2, 0.25f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"UpdateStep"}));
}

TEST_F(DelayedCalls, ACallScheduledByACallWaitsForALaterPass) {
    int runs = 0;
    std::vector<bool> pendingDuringOwnRun;
    std::function<void()> step = [&] {
        ++runs;
        // A call is off the pending list before its body starts, so the NextStep scheduled below
        // is the next run, not this one.
        pendingDuringOwnRun.push_back(stepper.calls.IsPending(&script, "NextStep"));
        stepper.calls.Schedule(&script, "NextStep", 0.0f, step);
        Schedule(&other, "Follow", -1.0f);
    };
    stepper.calls.Schedule(&script, "NextStep", 0.0f, step);
    stepper.Steps(3, 0.25f);
    EXPECT_EQ(runs, 3); // once per frame, never twice in a pass
    EXPECT_EQ(pendingDuringOwnRun, std::vector<bool>(3, false));
    // The three runs schedule a Follow in frames 1, 2 and 3. Each waits for the next frame's pass
    // in spite of its negative delay, so the third has not run yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Follow", "Follow"}));
    EXPECT_TRUE(stepper.calls.IsPending(&script, "NextStep"));
}

TEST_F(DelayedCalls, ACallCancellingAnotherDueInTheSamePassStopsIt) {
    // All three calls are due at 0.25 and this one was scheduled first, so it cancels Second after
    // that came due but before its turn.
    stepper.calls.Schedule(&script, "First", 0.25f, [this] { stepper.calls.CancelAll(&other); });
    Schedule(&other, "Second", 0.25f);
    Schedule(&script, "Third", 0.25f);
    stepper.Step(0.25f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Third"}));
}

TEST_F(DelayedCalls, AThrowingCallIsLoggedOnceAndTheOthersRun) {
    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    ScopedCurrentLogger scope(logger);
    stepper.calls.Schedule(&script, "NextStep", 0.25f,
                           [] { throw std::runtime_error("tangled thread"); });
    Schedule(&script, "UpdateStep", 0.25f);
    // The second step shows that the call that threw is not tried again: the error count stays at
    // one.
    stepper.Steps(2, 0.25f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.CountText("Error: tangled thread (in delayed call NextStep of Loom on node "
                                "'Workshop/Loom')"),
              1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"UpdateStep"}));
}

TEST_F(DelayedCalls, AnUnknownMethodOrANaNDelayIsRefusedWithAClearError) {
    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    ScopedCurrentLogger scope(logger);
    EXPECT_FALSE(stepper.calls.Schedule(&script, "NoSuchStep", 1.0f, nullptr));
    EXPECT_FALSE(Schedule(&script, "NextStep", std::nanf("")));
    ASSERT_EQ(capture.Count(LogLevel::Error), 2u);
    for (const LogEntry& entry : capture.Entries()) {
        EXPECT_NE(entry.text.find("Loom on node 'Workshop/Loom'"), std::string::npos);
    }
    EXPECT_TRUE(capture.Contains("'NoSuchStep'"));
    EXPECT_TRUE(capture.Contains("'NextStep'"));
    EXPECT_EQ(stepper.calls.PendingCount(), 0u);
    stepper.Steps(2, 1.0f);
    EXPECT_TRUE(ran.empty());
}

TEST_F(DelayedCalls, ManyCancelledLongDelaysLeaveLaterCallsOnTime) {
    for (int i = 0; i < 200; ++i) {
        Schedule(&other, "Someday", 1000.0f);
    }
    EXPECT_EQ(stepper.calls.CancelAll(&other), 200u);
    // Late is scheduled before Early, so the expected order has to come from the due times, 0.5
    // and 0.25.
    Schedule(&script, "Late", 0.5f);
    Schedule(&script, "Early", 0.25f);
    stepper.Steps(2, 0.25f);
    EXPECT_EQ(ran, (std::vector<Ran>{{"Early", 1, Phase::DelayedCalls},
                                     {"Late", 2, Phase::DelayedCalls}}));
}

} // namespace
} // namespace platform
