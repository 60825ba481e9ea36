// Straight moves and scales stepped together by the host's batch, seen through what a caller
// sees: the frames they show, their callbacks, their routine handles, and stops that come from
// inside a completion callback.
#include "motion/easing.h"
#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "motion_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace motion_testing {
namespace {

using platform::RoutineHandle;
using platform::SceneNode;
using platform::Vec3;
using VexmorLibrary::Core::RoutineHost;
using VexmorLibrary::Core::VexmorTools;
using VexmorLibrary::Core::EasingTools::Easing;

class BatchedMotion : public MotionTest {
protected:
    SceneNode& node = engine.CreateNode("Node");
};

TEST_F(BatchedMotion, AMotionStartedByACompletionStepsAtOnceThenFromTheNextFrame) {
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 0.5f, 0.0f, {}, {}, [this] {
        ++completions;
        VexmorTools::LocalPosition(node, {2.0f, 0.0f, 0.0f}, 0.5f, 0.0f, {}, {}, CountCalls());
    });
    // x per frame: two steps of the first, its end with the second's first step, the second's
    // last step, then its end and callback.
    const float xs[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f, 2.0f};
    const int calls[] = {0, 0, 1, 1, 2, 2};
    for (std::size_t i = 0; i < std::size(xs); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            engine.Step(0.25);
        }
        EXPECT_EQ(node.LocalPosition().x, xs[i]);
        EXPECT_EQ(completions, calls[i]);
    }
    EXPECT_EQ(engine.Routines().LiveCount(), 0u) << "no motion left, no routine left";
}

TEST_F(BatchedMotion, EveryKindAndEasingEndsExactlyWithOneCallbackAndItsHandleStopsRunning) {
    SceneNode& world = engine.CreateNode("World");
    SceneNode& scaled = engine.CreateNode("Scaled");
    engine.Step(0.25);
    // An easing that is no plain function takes the slower road through its wrapper.
    const auto half = [](float x) { return x * 0.5f; };
    const RoutineHandle handles[] = {
        VexmorTools::LocalPosition(node, {4.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, half, CountCalls()),
        VexmorTools::Position(world, {0.0f, 4.0f, 0.0f}, 1.0f, 0.25f, {}, &Easing::EaseInQuad,
                              CountCalls()),
        VexmorTools::Scale(scaled, {2.0f, 2.0f, 2.0f}, 0.5f, 0.0f, &Easing::EaseOutQuad,
                           CountCalls())};
    engine.Step(0.25);
    EXPECT_EQ(node.LocalPosition().x, 4.0f * 0.25f) << "half of t = 0.5";
    EXPECT_EQ(world.Position().y, 4.0f * 0.0625f) << "in-quad of t = 0.25, after its delay";
    EXPECT_EQ(scaled.LocalScale().x, 2.0f) << "out-quad of t = 1";
    for (int i = 0; i < 6; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(node.LocalPosition(), Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(world.Position(), Vec3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(scaled.LocalScale(), Vec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(completions, 3);
    for (const RoutineHandle& handle : handles) {
        EXPECT_FALSE(engine.Routines().IsRunning(handle));
    }
}

TEST_F(BatchedMotion, ManyMotionsStoppedAtRandomLeaveTheOthersExact) {
    constexpr int kCount = 1000;
    std::vector<SceneNode*> nodes;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < kCount; ++i) {
        nodes.push_back(&engine.CreateNode("N"));
    }
    engine.Step(0.25);
    // Started over four frames, so that the batch holds motions at different points.
    for (int i = 0; i < kCount; ++i) {
        if (i % 250 == 0 && i > 0) {
            engine.Step(0.25);
        }
        handles.push_back(VexmorTools::LocalPosition(*nodes[static_cast<std::size_t>(i)],
                                                     {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {},
                                                     CountCalls()));
    }
    engine.Step(0.25);
    std::vector<float> stoppedAt(kCount, -1.0f);
    for (int i = 0; i < kCount; i += 3) {
        const auto at = static_cast<std::size_t>(i);
        RoutineHost::StopOne(handles[at]);
        EXPECT_FALSE(engine.Routines().IsRunning(handles[at]));
        stoppedAt[at] = nodes[at]->LocalPosition().x;
    }
    const int callsAtStop = completions;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Step(0.25);
    }
    int calledBack = 0;
    for (int i = 0; i < kCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float x = nodes[at]->LocalPosition().x;
        // The first group had ended and called back when the stops came.
        if (i % 3 == 0 && i >= 250) {
            EXPECT_EQ(x, stoppedAt[at]) << i;
            if (i >= 500) {
                EXPECT_LT(x, 1.0f) << i;
            }
        } else {
            EXPECT_EQ(x, 1.0f) << i;
            ++calledBack;
        }
    }
    EXPECT_EQ(callsAtStop, 250);
    EXPECT_EQ(completions, calledBack);
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

TEST_F(BatchedMotion, StopAllFromACallbackEndsTheRestAndAMotionStartedAfterItStillRuns) {
    SceneNode& other = engine.CreateNode("Other");
    SceneNode& late = engine.CreateNode("Late");
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 0.25f, 0.0f, {}, {}, [&] {
        ++completions;
        RoutineHost::StopAll();
        VexmorTools::Scale(late, {3.0f, 3.0f, 3.0f}, 0.5f, 0.0f, {}, CountCalls());
    });
    VexmorTools::LocalPosition(other, {0.0f, 1.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    engine.Step(0.25); // the first ends and stops everything
    EXPECT_EQ(completions, 1);
    const float otherAt = other.LocalPosition().y;
    EXPECT_EQ(late.LocalScale().x, 2.0f) << "its first step, at the call";
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(other.LocalPosition().y, otherAt) << "stopped, never called back";
    EXPECT_EQ(late.LocalScale(), Vec3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

TEST_F(BatchedMotion, ACurveThatStartsMotionsMidStepLeavesEveryMotionExact) {
    // Plain motions on both sides of one whose curve, called through its wrapper, starts enough
    // motions on its first batched step that the batch's arrays must grow under it.
    constexpr std::size_t kSide = 40;
    constexpr std::size_t kStarted = 600;
    std::vector<SceneNode*> nodes;
    for (std::size_t i = 0; i < 2 * kSide + 1 + kStarted; ++i) {
        nodes.push_back(&engine.CreateNode("N"));
    }
    engine.Step(0.25);
    struct Shared {
        std::vector<SceneNode*>& nodes;
        int curveCalls = 0;
    } shared{nodes};
    // Small enough to be kept inside its wrapper, so that the wrapper's move moves it too.
    const auto startingCurve = [this, &shared](float x) {
        if (++shared.curveCalls == 2) {
            for (std::size_t i = 2 * kSide + 1; i < shared.nodes.size(); ++i) {
                VexmorTools::LocalPosition(*shared.nodes[i], {2.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {},
                                           CountCalls());
            }
        }
        // Read after the starts, through the curve's own captures.
        return shared.curveCalls > 0 ? x : 0.0f;
    };
    for (std::size_t i = 0; i < 2 * kSide + 1; ++i) {
        if (i == kSide) {
            VexmorTools::LocalPosition(*nodes[i], {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, startingCurve,
                                       CountCalls());
        } else {
            VexmorTools::LocalPosition(*nodes[i], {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {},
                                       &Easing::EaseInQuad, CountCalls());
        }
    }
    // x per frame: the first group by t = 0.5, 0.75, 1 (in-quad, but linear for the curve's
    // own), the started ones from their own first step at the call on.
    const float firstGroup[] = {0.25f, 0.5625f, 1.0f, 1.0f};
    const float started[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (std::size_t frame = 0; frame < std::size(started); ++frame) {
        SCOPED_TRACE(frame);
        engine.Step(0.25);
        for (std::size_t i = 0; i < 2 * kSide + 1; ++i) {
            const float t = 0.5f + 0.25f * static_cast<float>(frame);
            const float expected = i == kSide ? (t < 1.0f ? t : 1.0f) : firstGroup[frame];
            ASSERT_EQ(nodes[i]->LocalPosition().x, expected) << i;
        }
        for (std::size_t i = 2 * kSide + 1; i < nodes.size(); ++i) {
            ASSERT_EQ(nodes[i]->LocalPosition().x, started[frame]) << i;
        }
    }
    engine.Step(0.25);
    EXPECT_EQ(completions, static_cast<int>(nodes.size()));
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

} // namespace
} // namespace motion_testing
