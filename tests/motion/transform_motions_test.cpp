// Node placement motions stepped frame by frame on the engine clock: what each frame shows, when
// the completion callback runs, and the degenerate durations, curves and counts.
#include "motion/easing.h"
#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "motion_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <vector>

namespace motion_testing {
namespace {

using platform::Quat;
using platform::SceneNode;
using platform::Vec3;
using VexmorLibrary::Core::VexmorTools;
using VexmorLibrary::Core::EasingTools::Easing;
using VexmorLibrary::Core::MathTools::BezierCurve;

// Starts placement, rotation and scale motions and compares what the node shows, frame by frame,
// with values worked out by hand. A motion takes its first step inside the starting call and reads
// the current time step, so the tests step the engine beforehand to set it. The completion
// callback comes one frame after the last step, which the loop lengths allow for. Many values are
// exact in binary and compared with equality, while most rotations are compared as an angle with a
// small tolerance. Cases looped inside one test share the node, so each puts it back first.
class TransformMotion : public MotionTest {
protected:
    // The engine is a member of the base class and so exists before this initialiser runs. The
    // node has no parent, which makes its local and world placement the same.
    SceneNode& node = engine.CreateNode("Node");
};

TEST_F(TransformMotion, LocalPositionWritesFromTheCallingFrameAndCallsBackOneFrameAfterTheEnd) {
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    struct Frame {
        float x;
        int completions;
    };
    // Row 0 is checked before any further step, so it shows the write made by the call itself:
    // 0.25 / 1. The last row repeats the one before to show that the callback does not run twice.
    const Frame frames[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {1.0f, 0}, {1.0f, 1}, {1.0f, 1}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            engine.Step(0.25);
        }
        EXPECT_EQ(node.LocalPosition(), Vec3(frames[i].x, 0.0f, 0.0f));
        EXPECT_EQ(completions, frames[i].completions);
    }
}

TEST_F(TransformMotion, ADelayedMotionStartsFromTheValueCapturedAtTheCall) {
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {2.0f, 0.0f, 0.0f}, 1.0f, 0.5f, {}, {}, CountCalls());
    // Moves the node away after the call to tell the two possible starts apart. A quarter of the
    // way from the captured 0 to 2 is 0.5; a start read after the delay would give 9 − 7 · 0.25 =
    // 7.25.
    node.SetLocalPosition({9.0f, 9.0f, 9.0f});
    engine.Step(0.25);
    EXPECT_EQ(node.LocalPosition(), Vec3(9.0f, 9.0f, 9.0f)) << "nothing happens during the delay";
    engine.Step(0.25);
    EXPECT_EQ(node.LocalPosition(), Vec3(0.5f, 0.0f, 0.0f))
        << "the first step, from the start captured at the call";
}

TEST_F(TransformMotion, ExplicitStartValuesReplaceTheCapturedOnes) {
    node.SetLocalScale({5.0f, 5.0f, 5.0f});
    engine.Step(0.25);
    // Half way from 1 to 3 is 2, while the node's own scale of 5 would have given 4. The turn
    // below works the same way: half of 90 degrees, although the node itself is not turned.
    VexmorTools::Scale(node, Vec3(1.0f, 1.0f, 1.0f), Vec3(3.0f, 3.0f, 3.0f), 0.5f);
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f, 2.0f, 2.0f));
    VexmorTools::LocalEuler(node, Vec3(0.0f, 0.0f, 90.0f), Vec3(0.0f, 0.0f, 0.0f), 0.5f);
    EXPECT_LT(DegreesBetween(node.LocalRotation(), Quat::Euler(0.0f, 0.0f, 45.0f)), 1e-3f);
}

TEST_F(TransformMotion, DegenerateDurationsAndNotANumberEndOnTheNextFrame) {
    struct Case {
        const char* name;
        float duration;
        VexmorTools::EaseMethod ease;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rows that upset plain arithmetic: dividing by such durations gives an infinite, negative or
    // NaN progress, in-circ has no real value for an infinite one, and the last curve spoils a
    // sound duration.
    const Case cases[] = {
        {"zero", 0.0f, {}},
        {"negative", -1.0f, {}},
        {"nan", nan, {}},
        {"zero, in-circ", 0.0f, &Easing::EaseInCirc},
        {"curve giving nan", 1.0f, [nan](float) { return nan; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        node.SetLocalPosition(Vec3::Zero);
        engine.Step(0.25);
        VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, c.duration, 0.0f, {}, c.ease,
                                   CountCalls());
        int frames = 0;
        // Checks each shown value before stepping on, so a NaN lasting a single frame is caught
        // too. The cap of 8 keeps a motion that does not end from hanging the test.
        while (completions == 0 && frames < 8) {
            const Vec3 p = node.LocalPosition();
            EXPECT_FALSE(std::isnan(p.x));
            engine.Step(0.25);
            ++frames;
        }
        EXPECT_EQ(node.LocalPosition(), Vec3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(completions, 1);
        // The row with a duration of 1 keeps its normal length: three frames to t = 1 and one for
        // the callback, so 5 leaves one to spare. A NaN duration is not equal to 1 and gets the
        // strict bound.
        EXPECT_LE(frames, c.duration == 1.0f ? 5 : 1);
    }
}

// Steps of 0.3 give t = 0.3, 0.6, 0.9 and 1.2. In-circ would need the root of 1 − 1.44 there, yet
// that same frame must show the end.
TEST_F(TransformMotion, AnOvershootingLastStepOfInCircShowsTheEnd) {
    engine.Step(0.3);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, &Easing::EaseInCirc);
    engine.Step(0.3);
    engine.Step(0.3);
    engine.Step(0.3); // t = 1.2: no real value
    EXPECT_EQ(node.LocalPosition().x, 1.0f);
}

TEST_F(TransformMotion, TimeScaleZeroHaltsAMotionWhereItIs) {
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    // Set after the call, which has already shown 0.25. Unscaled, the six frames would finish the
    // motion; scaled by zero they add nothing. Once the scale is back, three frames reach the end
    // and the fourth calls back.
    engine.Time().SetTimeScale(0.0f);
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(node.LocalPosition().x, 0.25f);
    EXPECT_EQ(completions, 0);
    engine.Time().SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(completions, 1);
}

// Out-back rises above 1 before it settles, so a clamped progress stays at or below the end and an
// unclamped one passes it. The table covers local and world, straight and curved.
TEST_F(TransformMotion, OnlyCurvedWorldMovesOvershootWithABackCurve) {
    struct Case {
        const char* name;
        bool world;
        bool curved;
        bool overshoots;
    };
    const Case cases[] = {{"local straight", false, false, false},
                          {"local curved", false, true, false},
                          {"world straight", true, false, false},
                          {"world curved", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node.SetPosition(Vec3::Zero);
        engine.Step(0.05);
        // With both offsets at zero the curve is start + (end - start) · e³: it overshoots
        // exactly when e does.
        const VexmorTools::Curve curve =
            c.curved ? VexmorTools::Curve(BezierCurve(Vec3::Zero, Vec3::Zero)) : std::nullopt;
        const Vec3 end{1.0f, 0.0f, 0.0f};
        if (c.world) {
            VexmorTools::Position(node, end, 1.0f, 0.0f, curve, &Easing::EaseOutBack);
        } else {
            VexmorTools::LocalPosition(node, end, 1.0f, 0.0f, curve, &Easing::EaseOutBack);
        }
        // Begins with the value written by the call. The steps after it make up the rest of the 20
        // steps of 0.05 in one second, with room for the callback and for rounding.
        float highest = node.Position().x;
        for (int i = 0; i < 21; ++i) {
            engine.Step(0.05);
            highest = std::fmax(highest, node.Position().x);
        }
        EXPECT_EQ(highest > 1.0f, c.overshoots) << highest;
        EXPECT_EQ(node.Position(), end);
    }
}

// Out-elastic also rises above 1 on its way. Asking for a highest value of exactly 2 shows both
// that the scale is held at its end and that it gets there.
TEST_F(TransformMotion, ScaleNeverPassesItsEndWhateverTheCurve) {
    engine.Step(0.05);
    VexmorTools::Scale(node, Vec3(2.0f, 2.0f, 2.0f), 1.0f, 0.0f, &Easing::EaseOutElastic);
    float highest = node.LocalScale().x;
    for (int i = 0; i < 21; ++i) {
        engine.Step(0.05);
        highest = std::fmax(highest, node.LocalScale().x);
    }
    EXPECT_EQ(highest, 2.0f);
}

TEST_F(TransformMotion, AddMovesAddToWhereTheNodeIsAtTheCall) {
    node.SetLocalPosition({1.0f, 1.0f, 1.0f});
    engine.Step(0.25);
    VexmorTools::LocalPositionAdd(node, {0.0f, 2.0f, 0.0f}, 1.0f);
    engine.Step(0.25); // y = 2
    // The first move heads for y = 3 and is still running, so both now write the node in each
    // frame. The one resumed later has the last word: it starts at 2 and ends at 4.
    VexmorTools::LocalPositionAdd(node, {0.0f, 2.0f, 0.0f}, 1.0f);
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(node.LocalPosition(), Vec3(1.0f, 4.0f, 1.0f))
        << "the second move, resumed later in each frame, ends at 2 + 2";

    // The child's world position is 10 + 1 = 11 on x, and the move adds 3 on z to that. Starting
    // from the local position would leave x at 1.
    SceneNode& parent = engine.CreateNode("Parent");
    SceneNode& child = engine.CreateNode("Child", &parent);
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    child.SetLocalPosition({1.0f, 0.0f, 0.0f});
    VexmorTools::PositionAdd(child, {0.0f, 0.0f, 3.0f}, 0.5f);
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(child.Position(), Vec3(11.0f, 0.0f, 3.0f));
}

// In a quaternion product the right factor turns first, so the added turn stands on the left, in
// the parent's axes for a local turn.
TEST_F(TransformMotion, AddedTurnsApplyAfterTheCurrentRotation) {
    node.SetLocalRotation(Quat::Euler(0.0f, 0.0f, 45.0f));
    engine.Step(0.25);
    VexmorTools::LocalEulerAdd(node, {0.0f, 90.0f, 0.0f}, 1.0f);
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    const Quat addedAfter = Quat::Euler(0.0f, 90.0f, 0.0f) * Quat::Euler(0.0f, 0.0f, 45.0f);
    const Quat addedBefore = Quat::Euler(0.0f, 0.0f, 45.0f) * Quat::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_LT(DegreesBetween(node.LocalRotation(), addedAfter), 1e-3f);
    // Shows that the two orders differ by more than 10 degrees here, without which the check
    // before it could pass for either.
    EXPECT_GT(DegreesBetween(node.LocalRotation(), addedBefore), 10.0f);

    // The same order in world space: the child has no turn of its own, so its current world
    // rotation is the parent's 30 degrees, and the added turn goes to the left of it.
    SceneNode& parent = engine.CreateNode("Parent");
    SceneNode& child = engine.CreateNode("Child", &parent);
    parent.SetLocalRotation(Quat::Euler(0.0f, 30.0f, 0.0f));
    VexmorTools::EulerAdd(child, {90.0f, 0.0f, 0.0f}, 0.5f);
    for (int i = 0; i < 2; ++i) {
        engine.Step(0.25);
    }
    EXPECT_LT(DegreesBetween(child.Rotation(),
                             Quat::Euler(90.0f, 0.0f, 0.0f) * Quat::Euler(0.0f, 30.0f, 0.0f)),
              1e-3f);
}

TEST_F(TransformMotion, ScaleTo0DeactivatesAfterTheCallbackUnlessToldNot) {
    for (bool disable : {true, false}) {
        SCOPED_TRACE(disable);
        // The pass with disable set leaves the node inactive and nearly scaled away, so both are
        // put back for the next one.
        node.SetActive(true);
        node.SetLocalScale(Vec3::One);
        bool activeDuringCallback = false;
        int calls = 0;
        engine.Step(0.25);
        VexmorTools::ScaleTo0(node, 0.5f, 0.0f, disable, {}, [&] {
            activeDuringCallback = node.ActiveSelf();
            ++calls;
        });
        for (int i = 0; i < 3; ++i) {
            engine.Step(0.25);
        }
        // The motion stops at a small positive scale, not at zero. It is there after the first
        // frame; the second runs the callback and then switches the node off.
        EXPECT_EQ(node.LocalScale(), Vec3(0.001f, 0.001f, 0.001f));
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(activeDuringCallback);
        EXPECT_EQ(node.ActiveSelf(), !disable);
    }
}

// The scale is done within the call, as one step of 0.25 covers the whole duration, so the next
// frame goes straight to the callback. The exception is logged and does not leave Step, and the
// node is still switched off.
TEST_F(TransformMotion, ScaleTo0DeactivatesEvenWhenTheCallbackThrows) {
    engine.Step(0.25);
    VexmorTools::ScaleTo0(node, 0.25f, 0.0f, true, {},
                          [] { throw std::runtime_error("callback failed"); });
    engine.Step(0.25);
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("callback failed"));
}

TEST_F(TransformMotion, BounceReachesItsPeakAndEndsAtTheScaleOfTheCall) {
    node.SetLocalScale({2.0f, 2.0f, 2.0f});
    engine.Step(0.05);
    // 0.1 s up and 0.2 s down in steps of 0.05. The call shows half of the rise, 2.2, and the next
    // frame the peak. The first step down covers a quarter of the way: 2.4 − 0.4 · 0.25 = 2.3.
    VexmorTools::Bounce(node, Vec3(2.4f, 2.4f, 2.4f), 0.1f, 0.2f, 0.0f, {}, CountCalls());
    std::vector<float> shown{node.LocalScale().x};
    for (int i = 0; i < 10; ++i) {
        engine.Step(0.05);
        shown.push_back(node.LocalScale().x);
    }
    EXPECT_NEAR(shown[0], 2.2f, 1e-5f);
    EXPECT_FLOAT_EQ(shown[1], 2.4f);
    EXPECT_FLOAT_EQ(shown[2], 2.3f) << "the peak is written and the second phase steps at once";
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TransformMotion, BounceFrom0ActivatesAtTheCallAndGrowsFromZeroAfterItsDelay) {
    node.SetLocalScale({2.0f, 2.0f, 2.0f});
    node.SetActive(false);
    engine.Step(0.25);
    VexmorTools::BounceFrom0(node, Vec3(3.0f, 3.0f, 3.0f), 0.5f, 0.5f, 0.5f, {}, CountCalls());
    EXPECT_TRUE(node.ActiveSelf());
    engine.Step(0.25);
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f, 2.0f, 2.0f)) << "as it was, during the delay";
    engine.Step(0.25);
    EXPECT_EQ(node.LocalScale(), Vec3(1.5f, 1.5f, 1.5f)) << "half way from zero to 3";
    // The four frames show 3 at the peak, 2.5 on the way down, 2 at the end, then the callback.
    // The end is the scale the node had at the call, although the growth began at zero.
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(node.LocalScale(), Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(completions, 1);

    SceneNode& hidden = engine.CreateNode("Hidden");
    hidden.SetActive(false);
    // Unlike BounceFrom0, this one leaves an inactive node inactive. The peak is the scale of 1
    // times 1.5, reached within the call because one step covers the 0.25 s.
    VexmorTools::BounceMultiplyFrom0(hidden, 1.5f, 0.25f, 0.25f);
    EXPECT_EQ(hidden.LocalScale(), Vec3(1.5f, 1.5f, 1.5f)) << "it bounces all the same";
    engine.Step(0.25);
    EXPECT_FALSE(hidden.ActiveSelf());
}

// Three swings in 0.6 s take 0.2 s each from side to side, with a half one of 0.1 s at either end:
// out by 0.1, across by 0.3, back across by 0.5 and home by 0.6. The swing is the right factor, so
// it turns about the node's own axes.
TEST_F(TransformMotion, ShakingSwingsOutBackAndReturnsOnTime) {
    const Quat start = Quat::Euler(0.0f, 20.0f, 0.0f);
    node.SetLocalRotation(start);
    const Quat swing = Quat::Euler(0.0f, 0.0f, 10.0f);
    engine.Step(0.1);
    VexmorTools::Shaking(node, {0.0f, 0.0f, 1.0f}, 10.0f, 3, 0.6f, 0.0f, {}, CountCalls());
    struct Frame {
        const char* at;
        Quat rotation;
        int completions;
    };
    const Frame frames[] = {
        {"0.1 s", start * swing, 0},
        {"0.2 s", start, 0}, // half way from S to S⁻¹
        {"0.3 s", start * Quat::Inverse(swing), 0},
        {"0.4 s", start, 0},
        {"0.5 s", start * swing, 0},
        {"0.6 s", start, 0},
        {"0.7 s", start, 1},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(frames[i].at);
        if (i > 0) {
            engine.Step(0.1);
        }
        EXPECT_LT(DegreesBetween(node.LocalRotation(), frames[i].rotation), 1e-3f);
        EXPECT_EQ(completions, frames[i].completions);
    }
    // Exact, not within a tolerance: the stored start is written at the end, so repeated shakes do
    // not add up to a drift.
    EXPECT_EQ(node.LocalRotation(), start);
}

TEST_F(TransformMotion, ShakingWithoutSwingsSnapsBackOnTheNextFrame) {
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        completions = 0;
        node.SetLocalRotation(Quat::Identity);
        engine.Step(0.1);
        VexmorTools::Shaking(node, {1.0f, 1.0f, 1.0f}, {5.0f, 5.0f, 5.0f}, count, 0.6f, 0.0f, {},
                             CountCalls());
        // Turned away after the call, so that the return to the rotation captured there can be
        // seen. With no swings to play, the 0.6 s are not waited out, and the callback comes in
        // the same frame as the return.
        node.SetLocalRotation(Quat::Euler(0.0f, 0.0f, 30.0f));
        EXPECT_EQ(completions, 0);
        engine.Step(0.1);
        EXPECT_EQ(node.LocalRotation(), Quat::Identity);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TransformMotion, ADestroyedTargetEndsItsMotionWithOneErrorAndNoCallback) {
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    // The reference is dead from here on and must not be read again. Five frames cover the
    // motion's whole length, so a single logged error shows that the routine ended at the first
    // one and did not fail anew in each frame.
    engine.DestroyImmediate(node);
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

} // namespace
} // namespace motion_testing
