// Tweens as the game sees them: started through `Tweens` on the current engine and advanced by
// its frame loop, stepped with exact frame times.
#include "platform/scene/engine.h"
#include "platform/tween/tweens.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

// Checks the tween behaviour that game code relies on, by starting tweens on scene nodes, stepping
// an engine and comparing the nodes with values worked out by hand. The fixture supplies one
// engine, one node and a log capture; tests that loop over cases build a new engine for each, so
// no tween or random state carries over. Frames are mostly 0.25 s and eases often linear, so the
// expected positions are simple fractions of the way. Exact equality is used where a tween must
// land on or restore a value, and a tolerance where a value is read midway.
constexpr float kTolerance = 1e-4f;

// A failure is reported at the lines in here, not at the caller, which is why the looping tests
// name their case with SCOPED_TRACE.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Tweening : public ::testing::Test {
protected:
    Tweening() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    // 0.25 s is exact in binary, so sums of frames land on exact times.
    void StepSeconds(float seconds, float dt = 0.25f) {
        // The small margin keeps rounding from adding a frame: five steps of 0.05 may sum to just
        // under 0.25. A time that isn't a multiple of dt is rounded up, so 0.3 s at 0.25 s makes
        // two steps.
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) {
            engine.Step(static_cast<double>(dt));
        }
    }

    // Declared before the engine, so that it is destroyed after the engine whose logger holds a
    // pointer to it.
    LogCapture log;
    Engine engine;
    SceneNode& node = engine.CreateNode("Tweened");
};

// Has no behaviour of its own; it only serves as the script that completion callbacks are tied to.
class Owner : public NodeScript {
    TUFT_SCRIPT(Owner)
};

// No case sets an ease, so this also pins the default one. Out-quad gives 1 - (1 - 0.5)² = 0.75 at
// half time: 8 becomes 6, 90 degrees become 67.5 and a scale growing from 0 to 2 stands at 1.5.
TEST_F(Tweening, EachKindEasesOutQuadAndLandsExactlyOnItsEnd) {
    struct Case {
        std::string name;
        std::function<void(SceneNode&)> start;
        std::function<Vec3(const SceneNode&)> read;
        Vec3 atHalfTime; // out-quad: 75 % of the way after half the duration
        Vec3 atEnd;
    };
    const Quat quarterTurn = Quat::Euler(0.0f, 90.0f, 0.0f);
    const Case cases[] = {
        {"local move",
         [](SceneNode& n) {
             Tweens::LocalMove(n, {8, 0, -4}, 1.0f);
         },
         [](const SceneNode& n) { return n.LocalPosition(); },
         {6, 0, -3},
         {8, 0, -4}},
        // Under a parent moved by (10, 0, 0): world space is what moves.
        {"move",
         [](SceneNode& n) {
             // The node starts at world (10, 0, 0) through its parent, so only y has a way to go:
             // 4 * 0.75 = 3. If the end were taken as local, the node would finish at world x =
             // 20.
             Tweens::Move(n, {10, 4, 0}, 1.0f);
         },
         [](const SceneNode& n) { return n.Position(); },
         {10, 3, 0},
         {10, 4, 0}},
        {"local rotate",
         [&](SceneNode& n) { Tweens::LocalRotate(n, quarterTurn, 1.0f); },
         [](const SceneNode& n) { return n.LocalEulerAngles(); },
         {0, 67.5f, 0},
         {0, 90, 0}},
        {"rotate by euler",
         [](SceneNode& n) {
             Tweens::Rotate(n, Vec3{0, 90, 0}, 1.0f);
         },
         [](const SceneNode& n) { return n.EulerAngles(); },
         {0, 67.5f, 0},
         {0, 90, 0}},
        {"scale from",
         [](SceneNode& n) {
             // The given value is where the scale starts; it ends at the scale the node had when
             // the tween began, the (2, 2, 2) set below.
             Tweens::ScaleFrom(n, {0, 0, 0}, 1.0f);
         },
         [](const SceneNode& n) { return n.LocalScale(); },
         {1.5f, 1.5f, 1.5f},
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        fresh.SetConsoleLogging(false);
        SceneNode& parent = fresh.CreateNode("Parent");
        parent.SetLocalPosition({10, 0, 0});
        SceneNode& n = fresh.CreateNode("Node", &parent);
        n.SetLocalScale({2, 2, 2});
        c.start(n);
        fresh.Step(0.25);
        fresh.Step(0.25);
        ExpectNear(c.read(n), c.atHalfTime, 1e-3f);
        fresh.Step(0.25);
        fresh.Step(0.25);
        ExpectNear(c.read(n), c.atEnd, 1e-3f);
        // A finished tween no longer counts for its node.
        EXPECT_EQ(Tweens::CountTweensOf(n), 0);
    }
}

// From 350 to 10 degrees is 20 degrees forwards or 340 backwards. Halfway, the short way is at 0
// and the long way at 180, so the angle to identity tells them apart.
TEST_F(Tweening, RotationTakesTheShorterWayRound) {
    node.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(node, Vec3{0, 10, 0}, 1.0f).SetEase(TweenEase::Linear);
    StepSeconds(0.5f);
    // Through 0, not back through 180.
    EXPECT_NEAR(Quat::Angle(node.LocalRotation(), Quat::Identity), 0.0f, 1e-2f);
}

TEST_F(Tweening, CompletionCallsBackOnceAtTheEnd) {
    int calls = 0;
    TweenHandle handle = Tweens::LocalMove(node, {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    StepSeconds(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handle.IsActive());
    // The tween ends in the first of these four frames; the other three would show a second call.
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(Tweening, KilledTweensStayWhereTheyWereAndNeverCallBack) {
    int calls = 0;
    SceneNode& other = engine.CreateNode("Other");
    Tweens::LocalMove(node, {4, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tweens::PunchScale(node, {1, 1, 1}, 1.0f).OnComplete([&] { ++calls; });
    Tweens::LocalMove(other, {4, 0, 0}, 1.0f);
    StepSeconds(0.5f);
    const Vec3 position = node.LocalPosition();
    const Vec3 scale = node.LocalScale();

    // The count covers the move and the punch of this node, not the move of the other one.
    EXPECT_EQ(Tweens::KillTweensOf(node), 2);
    // Runs well past the 1 s duration, so a tween that had survived would have moved the node and
    // called back.
    StepSeconds(2.0f);

    EXPECT_EQ(node.LocalPosition(), position);
    EXPECT_EQ(node.LocalScale(), scale);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other.LocalPosition(), (Vec3{4, 0, 0})); // other nodes' tweens are untouched
}

// Compares exactly, without a tolerance: the end has to put the starting value back, as offsets
// added and taken away again could leave rounding errors. Steps of 0.03 s in 0.4 s and of 0.013 s
// in 0.5 s don't divide evenly, so the last step there overshoots the end.
TEST_F(Tweening, PunchAndShakeEndExactlyWhereTheyStarted) {
    struct Case {
        std::string name;
        std::function<TweenHandle(SceneNode&)> start;
        float dt;
    };
    const Case cases[] = {
        {"punch",
         [](SceneNode& n) {
             return Tweens::PunchScale(n, {0.1f, 0.1f, 0.1f}, 0.4f);
         },
         1.0f / 60.0f},
        {"punch, no elasticity, one swing",
         [](SceneNode& n) {
             return Tweens::PunchScale(n, {1, 2, 3}, 0.4f, 0, 0.0f);
         },
         0.03f},
        {"shake",
         [](SceneNode& n) {
             return Tweens::ShakePosition(n, 0.1f, {0.3f, 0, 0.3f});
         },
         1.0f / 60.0f},
        {"shake, snapped, no fade",
         [](SceneNode& n) {
             return Tweens::ShakePosition(n, 0.5f, {3, 3, 3}, 20, 180.0f, true, false);
         },
         0.013f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        fresh.SetConsoleLogging(false);
        SceneNode& parent = fresh.CreateNode("Parent");
        parent.SetLocalPosition({1, 2, 3});
        // With a moved and turned parent and uneven numbers, a trip through world space and back
        // can lose the last bits, which the exact comparison below would show.
        parent.SetLocalEulerAngles({0, 30, 0});
        SceneNode& n = fresh.CreateNode("Node", &parent);
        const Vec3 position{0.3f, -0.7f, 1.1f};
        const Vec3 scale{1.5f, 0.5f, 2.0f};
        n.SetLocalPosition(position);
        n.SetLocalScale(scale);
        TweenHandle handle = c.start(n);
        // Guards against a tween that does nothing, which would otherwise pass by leaving the node
        // where it was.
        bool moved = false;
        while (handle.IsActive()) {
            fresh.Step(static_cast<double>(c.dt));
            moved = moved || n.LocalPosition() != position || n.LocalScale() != scale;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(n.LocalPosition(), position);
        EXPECT_EQ(n.LocalScale(), scale);
    }
}

TEST_F(Tweening, ShakeMovesOnlyTheAxesWithStrengthAndStaysWithinIt) {
    node.SetPosition({5, 5, 5});
    TweenHandle shake = Tweens::ShakePosition(node, 1.0f, {0.5f, 0, 0.2f});
    float largestX = 0.0f;
    while (shake.IsActive()) {
        engine.Step(1.0 / 60.0);
        const Vec3 offset = node.Position() - Vec3{5, 5, 5};
        EXPECT_EQ(offset.y, 0.0f);
        // The slack is for rounding: the offset is the difference of two floats near 5, which are
        // spaced about 5e-7 apart.
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(offset.z), 0.2f + 1e-5f);
        largestX = std::fmax(largestX, std::fabs(offset.x));
    }
    // A tenth of the strength, enough to rule out a shake that stays within its limits by hardly
    // moving.
    EXPECT_GT(largestX, 0.05f);
}

TEST_F(Tweening, ShakeReplaysWithTheSameSeed) {
    auto path = [](std::uint64_t seed) {
        Engine fresh;
        fresh.SetConsoleLogging(false);
        // Seeded before the shake is started, so that no random number it uses can come from an
        // earlier state.
        fresh.GetRandom().Seed(seed);
        SceneNode& n = fresh.CreateNode("Node");
        Tweens::ShakePosition(n, 0.2f, {1, 1, 1});
        std::vector<Vec3> positions;
        for (int i = 0; i < 10; ++i) {
            fresh.Step(0.02);
            positions.push_back(n.Position());
        }
        return positions;
    };
    EXPECT_EQ(path(7), path(7));
    // Shows that the seed matters; a fixed path would satisfy the line above too.
    EXPECT_NE(path(7), path(8));
}

TEST_F(Tweening, RestartPutsTheNodeBackAndWaitsTheDelayAgain) {
    TweenHandle handle = Tweens::LocalMove(node, {4, 0, 0}, 1.0f).SetEase(TweenEase::Linear);
    handle.SetDelay(0.5f);
    StepSeconds(0.5f);
    EXPECT_EQ(node.LocalPosition(), Vec3::Zero); // still waiting
    StepSeconds(0.5f);
    // 0.5 s of delay and 0.5 s of movement: half of the 4 units.
    ExpectNear(node.LocalPosition(), {2, 0, 0});

    // Restart takes effect at once: the node is back at zero before any further frame runs.
    handle.Restart();
    EXPECT_EQ(node.LocalPosition(), Vec3::Zero);
    StepSeconds(0.5f);
    EXPECT_EQ(node.LocalPosition(), Vec3::Zero); // the delay again
    StepSeconds(0.25f);
    ExpectNear(node.LocalPosition(), {1, 0, 0});
    StepSeconds(1.0f);
    EXPECT_EQ(node.LocalPosition(), (Vec3{4, 0, 0}));
}

TEST_F(Tweening, RestartOfAPausedPunchPlaysItFromTheOriginalScale) {
    TweenHandle punch = Tweens::PunchScale(node, {1, 1, 1}, 1.0f);
    StepSeconds(0.25f);
    punch.Pause();
    EXPECT_NE(node.LocalScale(), Vec3::One);
    punch.Restart();
    // Restart restores the scale from before the punch, not the one it was paused at, and it also
    // sets the tween playing again without a call to Play.
    EXPECT_EQ(node.LocalScale(), Vec3::One);
    EXPECT_TRUE(punch.IsPlaying());
    StepSeconds(1.0f);
    EXPECT_EQ(node.LocalScale(), Vec3::One);
    EXPECT_FALSE(punch.IsActive());
}

// A punch that begins while others run must not take the already punched scale as its resting
// scale, or the node would end away from (2, 2, 2). They share the scale from before the first
// one.
TEST_F(Tweening, OverlappingPunchesAllReturnToTheScaleFromBeforeTheFirst) {
    node.SetLocalScale({2, 2, 2});
    // Two punches begun in one step: the second begins after the first has already punched.
    Tweens::PunchScale(node, {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1.0f);
    Tweens::PunchScale(node, {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1.0f);
    StepSeconds(0.25f, 0.05f);
    // A third begins while both still run, and outlives them.
    Tweens::PunchScale(node, {0.3f, 0.3f, 0.3f}, 1.0f, 10, 1.0f);
    StepSeconds(0.5f, 0.05f);
    // At 0.75 s in total the two 0.4 s punches have ended, while the third, begun at 0.25 s, is
    // halfway through its 1 s.
    EXPECT_EQ(Tweens::CountTweensOf(node), 1);
    StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(Tweens::CountTweensOf(node), 0);
    EXPECT_EQ(node.LocalScale(), (Vec3{2, 2, 2}));
    // Once none runs, a new punch rests at the node's scale of that moment.
    node.SetLocalScale({3, 3, 3});
    // The shared resting scale must be dropped with the last punch; a remembered (2, 2, 2) would
    // overwrite the (3, 3, 3) set here.
    Tweens::PunchScale(node, {0.1f, 0.1f, 0.1f}, 0.4f);
    StepSeconds(1.0f);
    EXPECT_EQ(node.LocalScale(), (Vec3{3, 3, 3}));
}

TEST_F(Tweening, PausedTweensHoldUntilPlayed) {
    TweenHandle handle = Tweens::LocalMove(node, {4, 0, 0}, 1.0f).SetEase(TweenEase::Linear);
    StepSeconds(0.25f);
    handle.Pause();
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    // Twice the tween's duration passes without counting: x stays at a quarter of 4, and after
    // Play the remaining 0.75 s are still needed.
    StepSeconds(2.0f);
    ExpectNear(node.LocalPosition(), {1, 0, 0});
    handle.Play();
    StepSeconds(0.75f);
    EXPECT_EQ(node.LocalPosition(), (Vec3{4, 0, 0}));
}

// For moves and rotations a new end starts a new stretch from the present value over the new
// duration. The move is at (2, 0, 0) after 0.5 s, so 1 s into the 2 s towards (2, 6, 0) it is at
// (2, 3, 0); the rotation goes from 20 towards 60 degrees and passes 40.
TEST_F(Tweening, AChangedEndValueIsReachedFromWhereTheNodeIs) {
    struct Case {
        std::string name;
        std::function<TweenHandle(SceneNode&)> start; // linear, 1 s
        Vec3 newEnd;                                  // changed after 0.5 s, reached 2 s later
        std::function<Vec3(const SceneNode&)> read;
        Vec3 halfWay; // 1 s after the change
    };
    const Case cases[] = {
        {"move",
         [](SceneNode& n) {
             return Tweens::LocalMove(n, {4, 0, 0}, 1.0f);
         },
         {2, 6, 0},
         [](const SceneNode& n) { return n.LocalPosition(); },
         {2, 3, 0}},
        // A Vec3 end of a rotation is Euler degrees.
        {"rotate",
         [](SceneNode& n) {
             return Tweens::LocalRotate(n, Vec3{0, 40, 0}, 1.0f);
         },
         {0, 60, 0},
         [](const SceneNode& n) { return n.LocalEulerAngles(); },
         {0, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        fresh.SetConsoleLogging(false);
        SceneNode& n = fresh.CreateNode("Node");
        int calls = 0;
        TweenHandle handle = c.start(n).SetEase(TweenEase::Linear).OnComplete([&] { ++calls; });
        fresh.Step(0.25);
        fresh.Step(0.25);
        handle.ChangeEndValue(c.newEnd, 2.0f);
        for (int i = 0; i < 4; ++i) {
            fresh.Step(0.25);
        }
        ExpectNear(c.read(n), c.halfWay, 1e-3f);
        for (int i = 0; i < 4; ++i) {
            fresh.Step(0.25);
        }
        ExpectNear(c.read(n), c.newEnd, 1e-3f);
        // The change keeps the callback and the linear ease, and the old 1 s end must not fire a
        // call of its own.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Tweening, AChangedShakeStrengthAndDurationApplyFromTheNextStep) {
    node.SetLocalPosition({1, 1, 1});
    TweenHandle shake = Tweens::ShakePosition(node, 1.0f, {0.01f, 0, 0.01f});
    StepSeconds(0.25f);
    // Unlike a move, a shake keeps its progress when it is changed: 0.25 s of 1 s is a quarter,
    // which leaves three quarters of 4 s, or 3 s, and 60 frames of 0.05 s. Starting over would
    // take 80 frames, and keeping the elapsed seconds 75.
    shake.ChangeEndValue(Vec3{3, 0, 3}, 4.0f);
    float largest = 0.0f;
    int frames = 0;
    while (shake.IsActive()) {
        engine.Step(0.05);
        ++frames;
        largest = std::fmax(largest, std::fabs(node.LocalPosition().x - 1.0f));
    }
    // Ten times the first strength, so only the new strength can get there.
    EXPECT_GT(largest, 0.1f);
    EXPECT_NEAR(frames, 60, 1); // 3 s left at the new pace
    // The resting position is still the one from before the shake, not where the node was when the
    // strength changed.
    EXPECT_EQ(node.LocalPosition(), (Vec3{1, 1, 1}));
}

// A value of the wrong type is logged as one error and otherwise ignored, so the move still lands
// on its first end.
TEST_F(Tweening, ARotationIsRefusedAsTheEndOfAMove) {
    TweenHandle move = Tweens::LocalMove(node, {4, 0, 0}, 1.0f);
    move.ChangeEndValue(Quat::Euler(0, 90, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    StepSeconds(1.0f);
    EXPECT_EQ(node.LocalPosition(), (Vec3{4, 0, 0}));
}

TEST_F(Tweening, TweensFollowTheTimeScale) {
    struct Case {
        float timeScale;
        float expectedX; // a linear move of 4 units over 1 s, after 1 s of real time
    };
    for (const Case c : {Case{1.0f, 4.0f}, Case{0.5f, 2.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.timeScale);
        Engine fresh;
        fresh.SetConsoleLogging(false);
        fresh.Time().SetTimeScale(c.timeScale);
        SceneNode& n = fresh.CreateNode("Node");
        Tweens::LocalMove(n, {4, 0, 0}, 1.0f).SetEase(TweenEase::Linear);
        Tweens::ScaleFrom(n, {0, 0, 0}, 0.0f); // even a zero-length tween waits for game time
        for (int i = 0; i < 4; ++i) {
            fresh.Step(0.25);
        }
        ExpectNear(n.LocalPosition(), {c.expectedX, 0, 0});
        // With game time stopped, even the zero-length tween can't finish, and the node keeps the
        // scale of 0 that the tween starts from.
        EXPECT_EQ(n.LocalScale(), c.timeScale > 0.0f ? Vec3::One : Vec3::Zero);
    }
}

TEST_F(Tweening, ATweenOfADestroyedNodeEndsSilently) {
    int calls = 0;
    TweenHandle handle = Tweens::LocalMove(node, {4, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    // A paused tween wouldn't reach its end through stepping, so only the node's destruction can
    // bring the active count at the bottom to 0.
    Tweens::PunchScale(node, Vec3::One, 0.5f).Pause();
    StepSeconds(0.25f);
    engine.DestroyImmediate(node);
    // Checked before the next step: the handle must already report the end once the node is
    // destroyed.
    EXPECT_FALSE(handle.IsActive());
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(Tweens::Runner().ActiveCount(), 0u);
}

// A handle has to recognise that its slot now belongs to another tween. If one of the chained
// calls got through, the new tween would be stopped, or sent to (9, 9, 9) instead of zero.
TEST_F(Tweening, StaleHandlesDoNothingToTheTweenThatReusedTheirSlot) {
    TweenHandle old = Tweens::LocalMove(node, {1, 0, 0}, 0.25f);
    StepSeconds(0.25f);
    ASSERT_FALSE(old.IsActive());
    TweenHandle fresh = Tweens::LocalMove(node, {0, 0, 0}, 1.0f); // reuses the freed slot
    old.Pause().Restart().ChangeEndValue(Vec3{9, 9, 9}, 0.0f).Kill();
    EXPECT_TRUE(fresh.IsPlaying());
    StepSeconds(1.0f);
    EXPECT_EQ(node.LocalPosition(), Vec3::Zero);

    // A handle that was not given a tween accepts the same chain of calls, so game code needn't
    // test it first.
    TweenHandle none;
    none.Pause().Play().Restart().SetDelay(1.0f).OnComplete([] {}).Kill();
    EXPECT_FALSE(none.IsActive());
}

// The runner is gone along with its engine, so the handle must find that out without reading the
// runner's memory.
TEST(TweenHandleLifetime, AHandleOutlivingItsEngineIsHarmless) {
    TweenHandle handle;
    {
        Engine engine;
        engine.SetConsoleLogging(false);
        handle = Tweens::LocalMove(engine.CreateNode("Node"), {1, 0, 0}, 1.0f);
        ASSERT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Pause().Restart().ChangeEndValue(Vec3::One).Kill();
}

// Three tweens of one node end in the same step, each with another outcome: the first callback
// throws, the second is dropped because its owner is gone, and the third runs.
TEST_F(Tweening, CallbackFailuresAreLoggedAndCallbacksOfDestroyedOwnersSkipped) {
    SceneNode& ownerNode = engine.CreateNode("OwnerNode");
    Owner& owner = ownerNode.AddScript<Owner>();
    SceneNode& gone = engine.CreateNode("Gone");
    Owner& goneOwner = gone.AddScript<Owner>();
    int calls = 0;
    Tweens::LocalMove(node, {1, 0, 0}, 0.25f).OnComplete(owner, [] {
        throw MissingReferenceError("the reference is not set");
    });
    Tweens::LocalMove(node, {1, 0, 0}, 0.25f).OnComplete(goneOwner, [&] { ++calls; });
    Tweens::LocalMove(node, {1, 0, 0}, 0.25f).OnComplete([&] { ++calls; });
    // Destroys the owner of the callback, not the tweened node. The single error expected below
    // means that the dropped callback isn't reported.
    engine.DestroyImmediate(gone);
    StepSeconds(0.25f);
    EXPECT_EQ(calls, 1); // the failure did not stop the next callback
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("MissingReferenceError"));
    EXPECT_TRUE(log.Contains("Owner"));
}

TEST_F(Tweening, TweensStartedByACallbackFirstMoveInTheNextFrame) {
    SceneNode& first = engine.CreateNode("First");
    SceneNode& second = engine.CreateNode("Second");
    Tweens::LocalMove(node, {1, 0, 0}, 0.25f).OnComplete([&] {
        Tweens::LocalMove(first, {4, 0, 0}, 1.0f).SetEase(TweenEase::Linear);
        Tweens::LocalMove(second, {4, 0, 0}, 1.0f).SetEase(TweenEase::Linear);
    });
    // A free slot after the completing tween's, so that one of the callback's tweens lands ahead
    // of the step's position.
    Tweens::LocalMove(first, Vec3::Zero, 1.0f).Kill();
    // Both tweens are created while this step is going through its tweens. If the step also
    // advanced the one in the slot ahead, that node would already be at x = 1 and a frame ahead of
    // the other.
    engine.Step(0.25);
    EXPECT_EQ(first.LocalPosition(), Vec3::Zero);
    EXPECT_EQ(second.LocalPosition(), Vec3::Zero);
    engine.Step(0.25);
    ExpectNear(first.LocalPosition(), {1, 0, 0});
    ExpectNear(second.LocalPosition(), {1, 0, 0});
    // Only the step they were born in passes them by, not every other one after it.
    engine.Step(0.25);
    ExpectNear(first.LocalPosition(), {2, 0, 0});
    ExpectNear(second.LocalPosition(), {2, 0, 0});
}

} // namespace
} // namespace platform::testing
