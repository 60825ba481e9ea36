/*
 * Drives an engine one frame at a time with chosen frame lengths and checks what ran in which
 * frame: physics steps, timed routines and delayed calls by name. The fixture loads a one-node
 * scene, the tests attach a counting or waiting script to a node, call Step, and compare the
 * counts or the recorded frame numbers. Log output is captured, so a test can also check whether
 * an error was reported.
 */
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class StepCounter : public NodeScript {
    TUFT_SCRIPT(StepCounter)
public:
    int physicsSteps = 0;
    int frames = 0;
    float lastPhysicsDelta = 0.0f;
    void OnPhysicsStep() override {
        ++physicsSteps;
        // Read inside the physics hook, where the delta is the fixed step of 0.02 s, not the
        // length of the frame.
        lastPhysicsDelta = GetEngine().Time().DeltaTime();
    }
    void OnFrame() override { ++frames; }
};

// Records, per routine, the frame numbers in which it resumed.
class Waiter : public NodeScript {
    TUFT_SCRIPT(Waiter)
public:
    std::vector<std::uint64_t> resumed;

    TimedRoutine WaitGame(float seconds) {
        co_await WaitSeconds(seconds);
        resumed.push_back(GetEngine().Time().FrameCount());
    }
    TimedRoutine WaitReal(float seconds) {
        co_await WaitRealSeconds(seconds);
        resumed.push_back(GetEngine().Time().FrameCount());
    }
    TimedRoutine EveryFrame() {
        // Has no end of its own, so it runs until the engine drops it, which is what the
        // deactivation test needs.
        for (;;) {
            co_await NextFrame();
            resumed.push_back(GetEngine().Time().FrameCount());
        }
    }

    int calls = 0;
    void Ping() { ++calls; }
    std::span<const InvokableMethod> InvokableMethods() const override {
        // Delayed calls name a method by the string given here, so "Pong", which is not in the
        // table, cannot be scheduled. Static storage keeps the returned span valid after the call.
        static constexpr InvokableMethod methods[] = {Invokable<&Waiter::Ping>("Ping")};
        return methods;
    }
};

class FrameLoop : public ::testing::Test {
protected:
    FrameLoop() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.SetBuildList({{"Test", [](Engine& e, Scene& s) {
                                  e.CreateNode("Node", s);
                                  return true;
                              }}});
        engine.LoadSceneNow(0);
        node = engine.FindNode("Node");
    }
    // Declared before the engine so that it is destroyed after it; the logger is given a pointer
    // to this sink.
    LogCapture log;
    Engine engine;
    SceneNode* node = nullptr;
};

TEST_F(FrameLoop, PhysicsStepsFollowTheAccumulatorAtUnevenFrameTimes) {
    auto& counter = node->AddScript<StepCounter>();
    struct Case {
        double dt;
        int stepsAfter; // cumulative
    };
    // 0.5 s is capped to the maximum frame step of 1/3 s: 16 steps (0.32 s), 0.0133 s left over.
    const Case cases[] = {{0.01, 0}, {0.01, 1},  {0.045, 3}, {0.005, 3},
                          {0.0, 3},  {0.016, 4}, {0.5, 20}};
    // The accumulator carries over between cases. 0.045 s gives two steps and leaves 0.005; adding
    // 0.005 and then 0 gives 0.01, still no step; 0.016 more makes 0.026, one step with 0.006
    // left. The capped 0.3333 s then makes 0.3393, which holds 16 steps, so 4 becomes 20.
    for (const Case& c : cases) {
        engine.Step(c.dt);
        EXPECT_EQ(counter.physicsSteps, c.stepsAfter) << "after a frame of " << c.dt;
    }
    EXPECT_EQ(counter.frames, 7);
    EXPECT_FLOAT_EQ(counter.lastPhysicsDelta, 0.02f);
}

TEST_F(FrameLoop, TimeScaleScalesGameTimeAndPhysicsButNotRealTime) {
    auto& counter = node->AddScript<StepCounter>();
    engine.Time().SetTimeScale(0.0f);
    engine.Step(0.1);
    EXPECT_EQ(counter.physicsSteps, 0);
    EXPECT_EQ(counter.frames, 1);
    EXPECT_DOUBLE_EQ(engine.Time().GameTime(), 0.0);
    EXPECT_NEAR(engine.Time().RealTime(), 0.1, 1e-12);
    engine.Time().SetTimeScale(0.5f);
    engine.Step(0.08);
    EXPECT_EQ(counter.physicsSteps, 2);
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(engine.Time().UnscaledDeltaTime(), 0.08f);
}

TEST_F(FrameLoop, RoutineWaitsResumeInTheRightFrames) {
    auto& w = node->AddScript<Waiter>();
    struct Case {
        const char* name;
        float seconds;
        bool real;
        std::vector<std::uint64_t> expected;
    };
    // Frames of 0.125 s; the routine starts before frame 1, so frame n runs at game time n / 8.
    const Case cases[] = {
        {"zero wait resumes in a later frame", 0.0f, false, {1}},
        {"negative wait too", -1.0f, false, {1}},
        {"0.3 s of game time", 0.3f, false, {3}},
        {"0.25 s of game time, exactly on a frame", 0.25f, false, {2}},
        {"real seconds", 0.3f, true, {3}},
    };
    // Each case gets its own engine so that frame counts and clocks start at zero. Waits of 0.3 s
    // miss frame 2 at 0.25 s and resume in frame 3 at 0.375 s; 0.125 is exact in binary, so the
    // 0.25 s wait is met in frame 2 without rounding trouble.
    for (const Case& c : cases) {
        Engine fresh;
        fresh.SetConsoleLogging(false);
        SceneNode& n = fresh.CreateNode("N");
        auto& waiter = n.AddScript<Waiter>();
        waiter.StartRoutine(c.real ? waiter.WaitReal(c.seconds) : waiter.WaitGame(c.seconds));
        for (int i = 0; i < 5; ++i) {
            fresh.Step(0.125);
        }
        EXPECT_EQ(waiter.resumed, c.expected) << c.name;
    }
    (void)w;
}

TEST_F(FrameLoop, RealTimeWaitsIgnoreTimeScaleAndAPausedGame) {
    auto& w = node->AddScript<Waiter>();
    w.StartRoutine(w.WaitReal(0.25f));
    w.StartRoutine(w.WaitGame(0.25f));
    engine.Time().SetTimeScale(0.0f);
    for (int i = 0; i < 4; ++i) {
        // Real time reaches 0.3 s in frame 3, past the 0.25 s wait, while game time stays at 0.
        engine.Step(0.1);
    }
    EXPECT_EQ(w.resumed, (std::vector<std::uint64_t>{3})) << "only the real-time wait ends";
}

TEST_F(FrameLoop, RoutinesOfADeactivatedNodeNeverResume) {
    auto& w = node->AddScript<Waiter>();
    w.StartRoutine(w.EveryFrame());
    engine.Step(0.1);
    engine.Step(0.1);
    node->SetActive(false);
    engine.Step(0.1);
    // Reactivating does not revive the routine: it was dropped on deactivation, so frames 3 and 4
    // record nothing.
    node->SetActive(true);
    engine.Step(0.1);
    EXPECT_EQ(w.resumed, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

TEST_F(FrameLoop, StartingARoutineOnAnInactiveNodeIsRefused) {
    auto& w = node->AddScript<Waiter>();
    node->SetActive(false);
    const RoutineHandle h = w.StartRoutine(w.EveryFrame());
    EXPECT_TRUE(h.IsNone());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(FrameLoop, DelayedCallsByNameSurviveDeactivationButNotDestruction) {
    auto& w = node->AddScript<Waiter>();
    // Due at 0.15 s, so the frame at 0.1 s passes without it and the frame at 0.2 s makes the
    // call.
    w.CallLater("Ping", 0.15f);
    EXPECT_TRUE(w.IsCallPending("Ping"));
    node->SetActive(false);
    engine.Step(0.1);
    EXPECT_EQ(w.calls, 0);
    engine.Step(0.1);
    EXPECT_EQ(w.calls, 1) << "deactivation does not cancel";

    w.CallLater("Ping", 0.1f);
    Handle<Waiter> handle(&w);
    engine.Destroy(w);
    engine.Step(0.1); // destroyed at the end of this frame; the call was due in it
    EXPECT_FALSE(handle);
    engine.Step(0.1);
    EXPECT_EQ(engine.DelayedCalls().PendingCount(), 0u);
}

TEST_F(FrameLoop, DestructionCancelsAPendingDelayedCall) {
    auto& w = node->AddScript<Waiter>();
    w.CallLater("Ping", 0.5f);
    engine.DestroyImmediate(w);
    EXPECT_EQ(engine.DelayedCalls().PendingCount(), 0u);
    // Runs for 1 s, well past the due time of 0.5 s, so a call left behind would have had its
    // chance.
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FrameLoop, UnknownMethodNameIsReportedAndNothingScheduled) {
    auto& w = node->AddScript<Waiter>();
    w.CallLater("Pong", 0.1f);
    EXPECT_EQ(engine.DelayedCalls().PendingCount(), 0u);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Pong"));
}

} // namespace
} // namespace platform::testing
