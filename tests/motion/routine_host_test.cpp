// The hidden host: created once on demand, gone with the scene, and the two ways of stopping the
// motions it runs. Also the delayed call of NodeScriptExtensions, which runs on the caller.
#include "motion/node_script_extensions.h"
#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "motion_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace motion_testing {
namespace {

using platform::Handle;
using platform::SceneNode;
using platform::Vec3;
using VexmorLibrary::Core::RoutineHost;
using VexmorLibrary::Core::VexmorTools;

// Runs the motion host and the delayed call on a real engine with one empty scene that can be
// loaded again. The tests start motions through VexmorTools, step the engine in fixed frames, then
// read node values and the shared completion counter to see whether a motion went on, stopped or
// called back. Frames of 0.25 s keep the progress exact in binary, so values are compared with
// plain equality. The bare script declared here serves as the caller for Invoke.
class MotionCaller : public platform::NodeScript {
    TUFT_SCRIPT(MotionCaller)
};

class Host : public MotionTest {
protected:
    // Scene 0 adds no nodes, so a test starts without a host and can ask for the same scene again
    // to see what a load destroys.
    Host() {
        engine.SetBuildList({{"Level", [](platform::Engine&, platform::Scene&) { return true; }}});
        engine.LoadSceneNow(0);
    }

    // Looks for the node by name, because asking RoutineHost::Instance() would create the very
    // host being counted. Each comparison adds 0 or 1.
    std::size_t HostNodes() {
        std::size_t count = 0;
        for (SceneNode* node : engine.ActiveNodes()) {
            count += node->Name() == RoutineHost::kNodeName;
        }
        return count;
    }
};

TEST_F(Host, IsCreatedOnceAndAfreshAfterASceneLoad) {
    EXPECT_EQ(HostNodes(), 0u);
    RoutineHost& first = RoutineHost::Instance();
    EXPECT_EQ(&RoutineHost::Instance(), &first);
    EXPECT_EQ(HostNodes(), 1u);

    // A handle is needed because the reference dangles once the scene is gone. Comparing addresses
    // would prove nothing, as the second host may be placed in the same memory.
    const Handle<RoutineHost> before(&first);
    engine.LoadScene(0);
    engine.Step(0.1);
    EXPECT_FALSE(before) << "the host goes with the scene";
    EXPECT_EQ(HostNodes(), 0u);

    RoutineHost& second = RoutineHost::Instance();
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(HostNodes(), 1u);
}

TEST_F(Host, ASceneLoadEndsEveryMotionWithoutCallingBack) {
    SceneNode& a = engine.CreateNode("A");
    SceneNode& b = engine.CreateNode("B");
    // The targets outlive the load, so it is the loss of the host that ends the motions, not the
    // loss of their nodes, and both nodes can still be read afterwards.
    a.MarkSurviveSceneLoads();
    b.MarkSurviveSceneLoads();
    engine.Step(0.25);
    VexmorTools::LocalPosition(a, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    VexmorTools::Scale(b, {3.0f, 3.0f, 3.0f}, 1.0f, 0.0f, {}, CountCalls());
    engine.LoadScene(0);
    engine.Step(0.25);
    // Read after the frame of the load, so it does not matter whether the motions still took a
    // step in it. The eight frames that follow would be enough for both to end and call back.
    const float xAtLoad = a.LocalPosition().x;
    const float scaleAtLoad = b.LocalScale().x;
    for (int i = 0; i < 8; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(a.LocalPosition().x, xAtLoad);
    EXPECT_EQ(b.LocalScale().x, scaleAtLoad);
    EXPECT_LT(xAtLoad, 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

// Both motions show 0.25 at the call and 0.5 one frame later, where the first is stopped. The
// other reaches 0.75 before StopAll, and the four frames after that would have taken it to 1 and
// to its callback.
TEST_F(Host, StoppedMotionsKeepTheirLastValueAndNeverCallBack) {
    SceneNode& one = engine.CreateNode("One");
    SceneNode& other = engine.CreateNode("Other");
    engine.Step(0.25);
    const auto first =
        VexmorTools::LocalPosition(one, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    VexmorTools::LocalPosition(other, {0.0f, 1.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    engine.Step(0.25);

    RoutineHost::StopOne(first);
    engine.Step(0.25);
    EXPECT_EQ(one.LocalPosition().x, 0.5f) << "stopped: its last step stays";
    EXPECT_EQ(other.LocalPosition().y, 0.75f) << "the other motion carries on";

    RoutineHost::StopAll();
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(one.LocalPosition().x, 0.5f);
    EXPECT_EQ(other.LocalPosition().y, 0.75f);
    EXPECT_EQ(completions, 0);
}

// The routine belongs to the host, so switching off the target does not end it. The call shows
// 0.25, the next three frames 0.5, 0.75 and 1, and the fourth runs the callback.
TEST_F(Host, MotionsRunOnWhileTheirTargetIsInactive) {
    SceneNode& node = engine.CreateNode("Node");
    engine.Step(0.25);
    VexmorTools::LocalPosition(node, {1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {}, {}, CountCalls());
    node.SetActive(false);
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(node.LocalPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Host, InvokeCallsBackInALaterFrameOnTheCallersOwnScheduler) {
    struct Case {
        float delay;
        int framesUntilCall; // frames of 0.25 s after the calling one
    };
    // A zero or negative delay still waits for the next frame. For 0.6 the time passed is 0.25,
    // 0.5, then 0.75, so the third frame is the first beyond the delay.
    const Case cases[] = {{0.0f, 1}, {-1.0f, 1}, {0.25f, 1}, {0.6f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        auto& caller = engine.CreateNode("Caller").AddScript<MotionCaller>();
        int calls = 0;
        NodeScriptExtensions::Invoke(
            caller, [&] { ++calls; }, c.delay);
        for (int frame = 1; frame <= c.framesUntilCall; ++frame) {
            EXPECT_EQ(calls, 0) << "before frame " << frame;
            engine.Step(0.25);
        }
        EXPECT_EQ(calls, 1);
        engine.Step(0.25);
        EXPECT_EQ(calls, 1) << "once only";
        // The host is created on first use, so a count of zero shows that Invoke did not ask for
        // it.
        EXPECT_EQ(HostNodes(), 0u) << "not run on the motion host";
    }
}

TEST_F(Host, InvokeNeverCallsBackOnceTheCallerIsDeactivated) {
    SceneNode& node = engine.CreateNode("Caller");
    auto& caller = node.AddScript<MotionCaller>();
    int calls = 0;
    NodeScriptExtensions::Invoke(
        caller, [&] { ++calls; }, 0.5f);
    engine.Step(0.25);
    // Off and straight on again: deactivation drops the waiting call for good and reactivation
    // does not bring it back. The four frames that follow go well past the 0.25 s still to wait.
    node.SetActive(false);
    node.SetActive(true);
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.25);
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace motion_testing
