// TimedRoutine and RoutineScheduler: when each wait ends in the frame, in which order routines
// resume, stopping (also from inside), exceptions, lazy start and ownership of coroutine frames.
#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "platform/routines/routine_scheduler.h"
#include "tests/platform/routines/frame_stepper.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::FakeScript;
using testing::FrameStepper;
using testing::Phase;

// Checks when, where and in what order RoutineScheduler resumes its coroutines. Helper coroutines
// wait as a WaitSpec tells them and append a Mark after each resume; the tests start them, step a
// FrameStepper by hand and compare the collected ids, frames and phases. A routine started before
// the first step begins its wait in frame 0, so a next-frame wait ends in frame 1. The coroutines
// write through references to the tests' local vectors, so these are declared before the stepper,
// whose scheduler can still hold suspended frames when it is destroyed.
struct WaitSpec {
    RoutineWait kind;
    float seconds = 0.0f;
};

// One resume of one routine. Marks are appended as routines resume, so their order in the vector
// is the resume order.
struct Mark {
    int id;
    std::uint64_t frame;
    Phase phase;
};

// Pushes a line when destroyed: shows when a routine's frame goes.
struct Witness {
    // Not owned. The vector has to outlive the coroutine frame that holds the witness, because the
    // destructor writes through this pointer.
    std::vector<std::string>* events;
    ~Witness() { events->push_back("destroyed"); }
};

// Waits `times` times, marking each resume with the frame and step it came in.
TimedRoutine Repeat(const FrameStepper& stepper, std::vector<Mark>& marks, int id, WaitSpec wait,
                    int times) {
    // The wait is a by-value parameter and so lives in the coroutine frame, while stepper and
    // marks are references that must outlive it. Each round begins its wait at the previous
    // resume: two waits of 0.5 from game time 0.25 are due at 0.75 and 1.25.
    for (int i = 0; i < times; ++i) {
        switch (wait.kind) {
        case RoutineWait::EndOfFrame:
            co_await EndOfFrame();
            break;
        case RoutineWait::GameSeconds:
            co_await WaitSeconds(wait.seconds);
            break;
        case RoutineWait::RealSeconds:
            co_await WaitRealSeconds(wait.seconds);
            break;
        default:
            co_await NextFrame();
            break;
        }
        marks.push_back({id, stepper.clock.frame, stepper.phase});
    }
}

// Waits once, then starts `make()` from inside that resume.
TimedRoutine StartAfter(FrameStepper& stepper, WaitSpec wait, std::function<TimedRoutine()> make) {
    // Only end of frame is told apart here; any other kind, timed ones included, becomes a
    // next-frame wait.
    if (wait.kind == RoutineWait::EndOfFrame) {
        co_await EndOfFrame();
    } else {
        co_await NextFrame();
    }
    // The new routine is created and started while this one is still being resumed, so its first
    // wait begins in the same frame and phase.
    stepper.routines.Start(nullptr, make());
}

std::vector<std::uint64_t> FramesOf(const std::vector<Mark>& marks, int id) {
    std::vector<std::uint64_t> frames;
    for (const Mark& mark : marks) {
        if (mark.id == id) {
            frames.push_back(mark.frame);
        }
    }
    return frames;
}

std::vector<int> IdsOf(const std::vector<Mark>& marks) {
    std::vector<int> ids;
    for (const Mark& mark : marks) {
        ids.push_back(mark.id);
    }
    return ids;
}

// Where in frame 1 the routine under test is started.
enum class StartIn { Update, FrameWaits, EndOfFrame };

struct FirstResumeCase {
    const char* name;
    WaitSpec wait;
    StartIn start;
    std::vector<std::uint64_t> frames; // every resume within the first 12 frames
    // How many waits the routine makes. When frames lists fewer resumes than this, the routine is
    // expected to be still waiting after the last step.
    int times = 1;
    std::vector<float> dts = {0.25f}; // cycled
    float timeScale = 1.0f;
};

TEST(RoutineScheduler, EachWaitEndsInTheFrameAndStepItShould) {
    using W = RoutineWait;
    // With half time scale each step adds 0.125 of game time: a 0.25 second wait begun at 0.125 is
    // due at 0.375 in frame 3, the next at 0.625 in frame 5. In the uneven case that is passed,
    // the wait begins at 0.5 and is due at 0.9, which 0.875 in frame 3 misses and 1.375 in frame 4
    // passes.
    const FirstResumeCase cases[] = {
        {"next frame from update", {W::NextFrame}, StartIn::Update, {2, 3, 4}, 3},
        {"next frame from step 6", {W::NextFrame}, StartIn::FrameWaits, {2, 3}, 2},
        {"next frame from step 9", {W::NextFrame}, StartIn::EndOfFrame, {2}},
        {"end of frame from update", {W::EndOfFrame}, StartIn::Update, {1, 2, 3}, 3},
        {"end of frame from step 6", {W::EndOfFrame}, StartIn::FrameWaits, {1, 2}, 2},
        {"end of frame from step 9", {W::EndOfFrame}, StartIn::EndOfFrame, {2, 3}, 2},
        {"zero seconds from update", {W::GameSeconds, 0.0f}, StartIn::Update, {2, 3}, 2},
        {"zero seconds from step 6", {W::GameSeconds, 0.0f}, StartIn::FrameWaits, {2}},
        {"negative seconds", {W::GameSeconds, -1.0f}, StartIn::Update, {2}},
        {"zero real seconds", {W::RealSeconds, 0.0f}, StartIn::Update, {2}},
        {"zero seconds while paused",
         {W::GameSeconds, 0.0f},
         StartIn::Update,
         {2},
         1,
         {0.25f},
         0.0f},
        // Started at game time 0.25: due at 0.75, reached in frame 3.
        {"half a second", {W::GameSeconds, 0.5f}, StartIn::Update, {3, 5}, 2},
        // Game times 0.5, 0.625, 0.875, 1.375, 1.5: due 0.5 + 0.375 = 0.875, then 1.25.
        {"uneven dt, exactly reached",
         {W::GameSeconds, 0.375f},
         StartIn::Update,
         {3, 4},
         2,
         {0.5f, 0.125f, 0.25f, 0.5f, 0.125f}},
        {"uneven dt, passed",
         {W::GameSeconds, 0.4f},
         StartIn::Update,
         {4},
         1,
         {0.5f, 0.125f, 0.25f, 0.5f, 0.125f}},
        {"half time scale", {W::GameSeconds, 0.25f}, StartIn::Update, {3, 5}, 2, {0.25f}, 0.5f},
        {"paused game", {W::GameSeconds, 0.25f}, StartIn::Update, {}, 1, {0.25f}, 0.0f},
        {"real time while paused",
         {W::RealSeconds, 0.5f},
         StartIn::Update,
         {3, 5},
         2,
         {0.25f},
         0.0f},
        {"real time at half scale", {W::RealSeconds, 0.5f}, StartIn::Update, {3}, 1, {0.25f}, 0.5f},
    };
    for (const FirstResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Mark> marks;
        FrameStepper stepper;
        stepper.timeScale = c.timeScale;
        auto make = [&stepper, &marks, &c] { return Repeat(stepper, marks, 1, c.wait, c.times); };
        if (c.start == StartIn::Update) {
            stepper.update = [&] {
                if (stepper.clock.frame == 1) {
                    stepper.routines.Start(nullptr, make());
                }
            };
        } else {
            // The helper is started in frame 0, so its own wait ends in frame 1, at the frame
            // waits or at the end of the frame. That puts the start of the routine under test in
            // frame 1, as with the update hook.
            const WaitSpec pass{c.start == StartIn::EndOfFrame ? RoutineWait::EndOfFrame
                                                               : RoutineWait::NextFrame};
            stepper.routines.Start(nullptr, StartAfter(stepper, pass, make));
        }
        // The list of dts repeats when it runs out: with five entries, the sixth step uses the
        // first one again.
        for (std::size_t i = 0; i < 12; ++i) {
            stepper.Step(c.dts[i % c.dts.size()]);
        }

        EXPECT_EQ(FramesOf(marks, 1), c.frames);
        // Game-time and real-time waits end in the same phase as next-frame waits; only
        // end-of-frame waits have a pass of their own.
        const Phase expected =
            c.wait.kind == RoutineWait::EndOfFrame ? Phase::EndOfFrame : Phase::FrameWaits;
        for (const Mark& mark : marks) {
            EXPECT_EQ(mark.phase, expected) << "frame " << mark.frame;
        }
        // The paused case expects no resume out of one, so its routine is still live; a routine
        // that made all its resumes has ended and is gone.
        EXPECT_EQ(stepper.routines.LiveCount(), c.frames.size() < std::size_t(c.times) ? 1u : 0u);
    }
}

TEST(RoutineScheduler, OnePassResumesInTheOrderTheWaitsBegan) {
    std::vector<Mark> marks;
    FrameStepper stepper;
    // Frame 0: 1 waits half a second (due in frame 2); 2 waits next frame, again and again.
    stepper.routines.Start(nullptr, Repeat(stepper, marks, 1, {RoutineWait::GameSeconds, 0.5f}, 1));
    stepper.routines.Start(nullptr, Repeat(stepper, marks, 2, {RoutineWait::NextFrame}, 3));
    // Frame 1, step 5, before 2 waits again at step 6: a real-time and a game-time wait, both
    // due in frame 2.
    stepper.update = [&] {
        if (stepper.clock.frame == 1) {
            stepper.routines.Start(nullptr,
                                   Repeat(stepper, marks, 3, {RoutineWait::RealSeconds, 0.25f}, 1));
            stepper.routines.Start(nullptr,
                                   Repeat(stepper, marks, 4, {RoutineWait::GameSeconds, 0.1f}, 1));
        }
    };
    stepper.Step(0.25f);
    ASSERT_EQ(IdsOf(marks), (std::vector<int>{2}));
    marks.clear();
    // All four are due in this step, which brings both clocks to 0.5. Routine 4 is due at 0.35,
    // earlier than 1 at 0.5, yet comes after it, because a pass follows the order in which the
    // waits began and not the due times.
    stepper.Step(0.25f);
    EXPECT_EQ(IdsOf(marks), (std::vector<int>{1, 3, 4, 2}));
}

TEST(RoutineScheduler, ARoutineStartedInAPassTakesItsPlaceAmongTheWaitsOfThatPass) {
    std::vector<Mark> marks;
    FrameStepper stepper;
    // 1 and 3 wait next frame again and again. On its first resume 1 starts 2, which runs to its
    // own next-frame wait at once: that wait began before 1's, which began before 3's.
    auto startsTwo = [](FrameStepper& s, std::vector<Mark>& out) -> TimedRoutine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            out.push_back({1, s.clock.frame, s.phase});
            if (i == 0) {
                s.routines.Start(nullptr, Repeat(s, out, 2, {RoutineWait::NextFrame}, 2));
            }
        }
    };
    stepper.routines.Start(nullptr, startsTwo(stepper, marks));
    stepper.routines.Start(nullptr, Repeat(stepper, marks, 3, {RoutineWait::NextFrame}, 3));
    // Frame 1 resumes 1 and 3, and the waits then begin in the order 2, 1, 3. Frames 2 and 3 both
    // resume in that order, which gives 1 3, 2 1 3, 2 1 3.
    stepper.Steps(3, 0.25f);
    EXPECT_EQ(IdsOf(marks), (std::vector<int>{1, 3, 2, 1, 3, 2, 1, 3}));
}

TEST(RoutineScheduler, StartRunsAtOnceUpToTheFirstWaitAndNotBefore) {
    std::vector<std::string> events;
    FrameStepper stepper;
    // The vector is passed as a parameter and not captured: parameters live in the coroutine
    // frame, while captures live in the lambda object, which a suspended coroutine does not keep
    // alive.
    auto body = [](std::vector<std::string>& out) -> TimedRoutine {
        out.push_back("began");
        co_await NextFrame();
        out.push_back("resumed");
    };
    TimedRoutine routine = body(events);
    // Neither calling the coroutine function nor moving its result runs the body, so no event has
    // been recorded yet. The move leaves the source empty.
    TimedRoutine movedTo = std::move(routine);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(routine.IsEmpty());

    const RoutineHandle handle = stepper.routines.Start(nullptr, std::move(movedTo));
    EXPECT_EQ(events, (std::vector<std::string>{"began"}));
    EXPECT_TRUE(stepper.routines.IsRunning(handle));
    stepper.Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "resumed"}));
    EXPECT_FALSE(stepper.routines.IsRunning(handle)); // ended
    EXPECT_EQ(stepper.routines.LiveCount(), 0u);

    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    ScopedCurrentLogger scope(logger);
    FakeScript owner("Spinner on node 'Wheel'");
    // Start has already taken the routine out of movedTo. Starting an empty routine gives a none
    // handle and logs one error that names the owner.
    EXPECT_TRUE(stepper.routines.Start(&owner, std::move(movedTo)).IsNone());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Spinner on node 'Wheel'"));
}

TEST(RoutineScheduler, AnUnstartedRoutineFreesItsFrameWithoutRunning) {
    auto token = std::make_shared<int>(0);
    auto body = [](std::shared_ptr<int> held) -> TimedRoutine {
        ++*held;
        co_await NextFrame();
    };
    {
        TimedRoutine routine = body(token);
        EXPECT_EQ(token.use_count(), 2); // the parameter lives in the frame
    }
    // Destroying the TimedRoutine destroys the frame and the held pointer with it, so the count
    // falls from 2 to 1. The value is still 0 because the body never began.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 0);
}

TEST(RoutineScheduler, StoppedByHandleNeverResumesWhateverItWaitsFor) {
    const WaitSpec waits[] = {{RoutineWait::NextFrame},
                              {RoutineWait::EndOfFrame},
                              {RoutineWait::GameSeconds, 0.5f},
                              {RoutineWait::RealSeconds, 0.5f}};
    for (const WaitSpec& wait : waits) {
        SCOPED_TRACE(static_cast<int>(wait.kind));
        std::vector<Mark> marks;
        FrameStepper stepper;
        FakeScript owner("Owner");
        const RoutineHandle stopped =
            stepper.routines.Start(&owner, Repeat(stepper, marks, 1, wait, 10));
        const RoutineHandle kept =
            stepper.routines.Start(&owner, Repeat(stepper, marks, 2, wait, 10));
        // Stopped before any step, while the routine is suspended in its first wait. The other
        // routine of the same owner has to stay live.
        stepper.routines.Stop(stopped);
        EXPECT_FALSE(stepper.routines.IsRunning(stopped));
        EXPECT_EQ(stepper.routines.LiveCount(&owner), 1u);

        // Stale handles stay harmless, also once the slot serves another routine.
        const RoutineHandle reused =
            stepper.routines.Start(&owner, Repeat(stepper, marks, 3, wait, 10));
        stepper.routines.Stop(stopped);
        stepper.routines.Stop(RoutineHandle{});
        // Six steps reach game and real time 1.5, so the half-second waits end in frames 2, 4 and
        // 6. Ten rounds are more than any kind can finish here, which is why both remaining
        // routines are still running below.
        stepper.Steps(6, 0.25f);

        EXPECT_TRUE(FramesOf(marks, 1).empty());
        EXPECT_FALSE(FramesOf(marks, 2).empty());
        // Both began in frame 0 with the same wait, so equal frames show that the second Stop on
        // the old handle left the newer routine alone.
        EXPECT_EQ(FramesOf(marks, 3), FramesOf(marks, 2));
        EXPECT_TRUE(stepper.routines.IsRunning(kept));
        EXPECT_TRUE(stepper.routines.IsRunning(reused));
        EXPECT_EQ(stepper.routines.LiveCount(), 2u);
    }
}

TEST(RoutineScheduler, StopAllEndsEveryRoutineOfTheOwnerOnly) {
    std::vector<Mark> marks;
    FrameStepper stepper;
    FakeScript leaving("Leaving");
    FakeScript staying("Staying");
    // The four routines of this owner share id 1 and cover each kind of wait, so a resume after
    // StopAll would show up as a 1 among the expected 2s.
    stepper.routines.Start(&leaving, Repeat(stepper, marks, 1, {RoutineWait::NextFrame}, 10));
    stepper.routines.Start(&leaving, Repeat(stepper, marks, 1, {RoutineWait::EndOfFrame}, 10));
    stepper.routines.Start(&leaving,
                           Repeat(stepper, marks, 1, {RoutineWait::GameSeconds, 0.5f}, 10));
    stepper.routines.Start(&leaving,
                           Repeat(stepper, marks, 1, {RoutineWait::RealSeconds, 0.5f}, 10));
    stepper.routines.Start(&staying, Repeat(stepper, marks, 2, {RoutineWait::NextFrame}, 10));
    stepper.Step(0.25f);
    ASSERT_EQ(stepper.routines.LiveCount(&leaving), 4u);
    marks.clear();

    stepper.routines.StopAll(&leaving);
    stepper.routines.StopAll(&leaving); // nothing left: harmless
    stepper.Steps(4, 0.25f);
    EXPECT_EQ(IdsOf(marks), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(stepper.routines.LiveCount(&leaving), 0u);
    EXPECT_EQ(stepper.routines.LiveCount(), 1u);

    // The owner can start again afterwards.
    stepper.routines.Start(&leaving, Repeat(stepper, marks, 3, {RoutineWait::NextFrame}, 1));
    stepper.Step(0.25f);
    // One step and then four bring the clock to frame 5, where the wait begins; it ends in frame
    // 6.
    EXPECT_EQ(FramesOf(marks, 3), (std::vector<std::uint64_t>{6}));
}

TEST(RoutineScheduler, ManyStoppedLongWaitsLeaveLaterWaitsOnTime) {
    std::vector<Mark> marks;
    FrameStepper stepper;
    FakeScript crowd("Crowd");
    for (int i = 0; i < 300; ++i) {
        stepper.routines.Start(&crowd,
                               Repeat(stepper, marks, 0, {RoutineWait::GameSeconds, 1000.0f}, 1));
    }
    stepper.routines.StopAll(&crowd);
    // Ids follow the array from 1, so the delays end in frames 3, 1, 4 and 2 and the resume order
    // is 2, 4, 1, 3. The stopped routines carry id 0 and would stand out in that list.
    const float delays[] = {0.75f, 0.25f, 1.0f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        stepper.routines.Start(
            nullptr, Repeat(stepper, marks, i + 1, {RoutineWait::GameSeconds, delays[i]}, 1));
    }
    stepper.Steps(5, 0.25f);
    EXPECT_EQ(IdsOf(marks), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(FramesOf(marks, 3), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(stepper.routines.LiveCount(), 0u);
}

// Waits a frame, stops itself (by handle or through its owner), goes on to its next wait.
TimedRoutine StopsItself(FrameStepper& stepper, std::vector<std::string>& events,
                         const RoutineHandle& self, const GameCodeTarget* owner, bool viaOwner) {
    // Lives in the coroutine frame, so its event marks the moment the frame is destroyed.
    Witness witness{&events};
    co_await NextFrame();
    if (viaOwner) {
        stepper.routines.StopAll(owner);
    } else {
        stepper.routines.Stop(self);
    }
    // Stopping takes effect on the handle at once, although the body is still executing and goes
    // on to its next wait.
    events.push_back(stepper.routines.IsRunning(self) ? "still running" : "stopped");
    events.push_back("went on");
    // A stopped routine does not come back from this wait: its frame is destroyed when it suspends
    // here, which adds the destroyed event right after the one above.
    co_await NextFrame();
    events.push_back("resumed after stopping");
}

TEST(RoutineScheduler, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    for (const bool viaOwner : {false, true}) {
        SCOPED_TRACE(viaOwner ? "StopAll on its owner" : "Stop on its handle");
        std::vector<std::string> events;
        std::vector<Mark> marks;
        FrameStepper stepper;
        FakeScript owner("Self");
        RoutineHandle self;
        // The coroutine takes self by reference because it runs to its first wait inside Start,
        // before the handle is assigned. By the time it resumes and reads self, the assignment is
        // done.
        self = stepper.routines.Start(&owner, StopsItself(stepper, events, self, &owner, viaOwner));
        // A sibling of the same owner, resumed after it in the same pass.
        stepper.routines.Start(&owner, Repeat(stepper, marks, 1, {RoutineWait::NextFrame}, 5));
        stepper.Steps(3, 0.25f);

        EXPECT_EQ(events, (std::vector<std::string>{"stopped", "went on", "destroyed"}));
        // StopAll in frame 1 also ends the sibling, whose turn in that pass had not come, so it
        // has no marks. With Stop on the handle the sibling resumes in all three frames and is
        // still live, with two of its five waits left.
        EXPECT_EQ(FramesOf(marks, 1).size(), viaOwner ? 0u : 3u);
        EXPECT_EQ(stepper.routines.LiveCount(), viaOwner ? 0u : 1u);
    }
}

TEST(RoutineScheduler, ARoutineStartedFromAResumeRunsAtOnceEvenWhenSlotsGrow) {
    std::vector<Mark> marks;
    FrameStepper stepper;
    auto parent = [](FrameStepper& s, std::vector<Mark>& out) -> TimedRoutine {
        co_await NextFrame();
        // Starts 100 routines while this one is itself being resumed. It must still be able to go
        // on afterwards, mark and wait again, however the scheduler makes room for them.
        for (int i = 0; i < 100; ++i) {
            s.routines.Start(nullptr, Repeat(s, out, 2, {RoutineWait::EndOfFrame}, 1));
        }
        out.push_back({1, s.clock.frame, s.phase});
        co_await NextFrame();
        out.push_back({1, s.clock.frame, s.phase});
    };
    stepper.routines.Start(nullptr, parent(stepper, marks));
    stepper.Step(0.25f);
    EXPECT_EQ(stepper.routines.LiveCount(), 1u); // the 100 children ended at step 9
    // The children began their waits in frame 1 before its end-of-frame step, so all of them
    // resume in that same frame.
    EXPECT_EQ(FramesOf(marks, 2), std::vector<std::uint64_t>(100, 1));
    stepper.Step(0.25f);
    EXPECT_EQ(FramesOf(marks, 1), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(stepper.routines.LiveCount(), 0u);
}

TimedRoutine Throws(int resumesBeforeThrowing, std::vector<Mark>& marks, int id,
                    const FrameStepper& stepper) {
    for (int i = 0; i < resumesBeforeThrowing; ++i) {
        co_await NextFrame();
        marks.push_back({id, stepper.clock.frame, stepper.phase});
    }
    // With zero resumes the exception leaves the body during Start itself, otherwise during a
    // later pass. The two exception types also give different prefixes in the log line.
    if (resumesBeforeThrowing == 0) {
        throw MissingReferenceError("The object of type 'Door' has been destroyed");
    }
    throw std::runtime_error("ran out of yarn");
}

TEST(RoutineScheduler, AnExceptionEndsOnlyItsRoutineAndIsLoggedOnce) {
    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    ScopedCurrentLogger scope(logger);
    std::vector<Mark> marks;
    FrameStepper stepper;
    FakeScript knitter("Knitter on node 'Level/Knitter'");

    // The exception does not reach the caller of Start: it is logged with the owner's name, and
    // the returned handle belongs to a routine that has already ended.
    const RoutineHandle atStart = stepper.routines.Start(&knitter, Throws(0, marks, 1, stepper));
    EXPECT_FALSE(stepper.routines.IsRunning(atStart));
    EXPECT_EQ(capture.CountText("MissingReferenceError: The object of type 'Door' has been "
                                "destroyed (in routine of Knitter on node 'Level/Knitter')"),
              1u);

    stepper.routines.Start(&knitter, Throws(1, marks, 2, stepper));
    stepper.routines.Start(nullptr, Repeat(stepper, marks, 3, {RoutineWait::NextFrame}, 3));
    stepper.Steps(3, 0.25f);

    EXPECT_EQ(capture.CountText("Error: ran out of yarn (in routine of Knitter on node "
                                "'Level/Knitter')"),
              1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    // Routine 2 marks its resume in frame 1 and then throws; routine 3 still resumes later in that
    // pass and in the two frames after it.
    EXPECT_EQ(IdsOf(marks), (std::vector<int>{2, 3, 3, 3}));
    EXPECT_EQ(stepper.routines.LiveCount(&knitter), 0u);
}

TEST(RoutineScheduler, ANaNWaitIsReportedAndLastsOneFrame) {
    Logger logger;
    LogCapture capture;
    logger.AddSink(&capture);
    ScopedCurrentLogger scope(logger);
    std::vector<Mark> marks;
    FrameStepper stepper;
    FakeScript owner("Timer");
    stepper.routines.Start(&owner,
                           Repeat(stepper, marks, 1, {RoutineWait::GameSeconds, std::nanf("")}, 1));
    // Logged before any step, because Start runs the body up to the wait. NaN compares false with
    // every number, so it can't serve as a due time; the wait ends in the next frame instead.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Timer"));
    stepper.Steps(2, 0.25f);
    EXPECT_EQ(FramesOf(marks, 1), (std::vector<std::uint64_t>{1}));
}

TEST(RoutineScheduler, DestroyingTheSchedulerDestroysEverySuspendedFrame) {
    std::vector<std::string> events;
    FrameClock clock;
    auto waitsForever = [](std::vector<std::string>& out, WaitSpec wait) -> TimedRoutine {
        Witness witness{&out};
        for (;;) {
            if (wait.kind == RoutineWait::EndOfFrame) {
                co_await EndOfFrame();
            } else if (wait.kind == RoutineWait::GameSeconds) {
                co_await WaitSeconds(wait.seconds);
            } else if (wait.kind == RoutineWait::RealSeconds) {
                co_await WaitRealSeconds(wait.seconds);
            } else {
                co_await NextFrame();
            }
            out.push_back("resumed");
        }
    };
    {
        RoutineScheduler routines(clock);
        FakeScript owner("Owner");
        routines.Start(&owner, waitsForever(events, {RoutineWait::NextFrame}));
        routines.Start(&owner, waitsForever(events, {RoutineWait::EndOfFrame}));
        routines.Start(nullptr, waitsForever(events, {RoutineWait::GameSeconds, 5.0f}));
        routines.Start(nullptr, waitsForever(events, {RoutineWait::RealSeconds, 5.0f}));
        const RoutineHandle stopped =
            routines.Start(nullptr, waitsForever(events, {RoutineWait::NextFrame}));
        routines.Stop(stopped);
        // Stopping a suspended routine destroys its frame at once, so one event is there before
        // the scheduler goes.
        EXPECT_EQ(events.size(), 1u);
    }
    // One event from the stopped routine and four from the scheduler's destructor at the end of
    // the block. No resumed event is among them, so the frames were destroyed without running on.
    EXPECT_EQ(events, std::vector<std::string>(5, "destroyed"));
}

} // namespace
} // namespace platform
