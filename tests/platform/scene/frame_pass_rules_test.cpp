// What a script's change to another script during the every-frame pass means for that pass: the
// pass walks the scripts it began with, skips those no longer enabled when their turn comes, and
// leaves scripts enabled or added during it for the next frame, after their start.
#include "platform/scene/engine.h"
#include "recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

// Runs `action` on the target node in its OnFrame, once it is armed.
class Actor : public NodeScript {
    TUFT_SCRIPT(Actor)
public:
    std::function<void(SceneNode& target, Journal& journal)> action;
    SceneNode* target = nullptr;
    Journal* journal = nullptr;
    bool armed = false;
    void OnFrame() override {
        if (armed) {
            // Disarmed before the action runs, so the change happens in one frame and the
            // following frame shows its after-effects alone.
            armed = false;
            action(*target, *journal);
        }
    }
};

// One change and the two journals it should give. The expected lines list hooks of recorders on
// the target node; the actor writes nothing itself.
struct PassCase {
    const char* name;
    bool targetStartsEnabled;
    std::function<void(SceneNode& target, Journal& journal)> action;
    Lines duringFrame; // the target's hooks in the frame of the change
    Lines nextFrame;
};

// Found by GoogleTest through argument-dependent lookup; a failure then prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

// Three frames stay below one physics step: only the frame and late passes run.
constexpr double kDt = 0.005;

class FramePassRules : public ::testing::TestWithParam<PassCase> {};

TEST_P(FramePassRules, ALaterScriptSeesTheChangeAsThePassRules) {
    const PassCase& c = GetParam();
    // Outlives the engine, whose teardown can still run hooks of the recorder that write here.
    Journal journal;
    Engine engine;
    engine.SetConsoleLogging(false);
    engine.SetBuildList({{"Test", [&](Engine& e, Scene& s) {
                              // The actor is created before the target so that the pass reaches it
                              // first; in the reverse order the target would already have had its
                              // turn when the change is made.
                              auto& actor = e.CreateNode("Actor", s).AddScript<Actor>();
                              SceneNode& target = e.CreateNode("Target", s);
                              auto& recorder = target.AddScript<Recorder>();
                              // Setting the journal after AddScript loses no lines here, as the
                              // scene is not live while it is being built.
                              recorder.journal = &journal;
                              recorder.label = "t";
                              recorder.SetEnabled(c.targetStartsEnabled);
                              actor.action = c.action;
                              actor.target = &target;
                              actor.journal = &journal;
                              return true;
                          }}});
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // This first frame uses up the OnBeforeFirstFrame of a target that starts enabled; clearing
    // the journal afterwards, load hooks included, leaves just what the change causes.
    engine.Step(kDt);
    journal.Clear();

    engine.FindNode("Actor")->GetScript<Actor>()->armed = true;
    engine.Step(kDt);
    EXPECT_EQ(journal.lines, c.duringFrame);
    journal.Clear();
    engine.Step(kDt);
    EXPECT_EQ(journal.lines, c.nextFrame);
}

Recorder& Script(SceneNode& target) {
    return *target.GetScript<Recorder>();
}

const Lines kRuns = {"t.OnFrame", "t.OnLateFrame"};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores. In the added-script case the target's own recorder starts disabled and stays
// silent, which leaves just the lines of the new one.
INSTANTIATE_TEST_SUITE_P(
    Changes, FramePassRules,
    ::testing::Values(
        PassCase{"NothingChanged", true, [](SceneNode&, Journal&) {}, kRuns, kRuns},
        PassCase{"DisabledBeforeItsTurnIsSkipped",
                 true,
                 [](SceneNode& node, Journal&) { Script(node).SetEnabled(false); },
                 {"t.OnDisabled"},
                 {}},
        PassCase{"DisabledAndEnabledAgainKeepsItsTurn",
                 true,
                 [](SceneNode& node, Journal&) {
                     // Both hooks run at once, inside the actor's turn. Being enabled is checked
                     // when the target's turn comes, so the brief gap costs it nothing, and
                     // OnBeforeFirstFrame does not run again.
                     Script(node).SetEnabled(false);
                     Script(node).SetEnabled(true);
                 },
                 {"t.OnDisabled", "t.OnEnabled", "t.OnFrame", "t.OnLateFrame"},
                 kRuns},
        PassCase{"EnabledDuringThePassStartsNextFrame",
                 false,
                 [](SceneNode& node, Journal&) { Script(node).SetEnabled(true); },
                 {"t.OnEnabled"},
                 {"t.OnBeforeFirstFrame", "t.OnFrame", "t.OnLateFrame"}},
        PassCase{"AddedDuringThePassStartsNextFrame",
                 false,
                 [](SceneNode& node, Journal& journal) { AddRecorder(node, journal, "added"); },
                 {"added.OnCreate", "added.OnEnabled"},
                 {"added.OnBeforeFirstFrame", "added.OnFrame", "added.OnLateFrame"}},
        PassCase{"DestroyedAtTheEndOfTheFrameStillRunsItsTurn",
                 true,
                 [](SceneNode& node, Journal&) { node.GetEngine().Destroy(node); },
                 {"t.OnFrame", "t.OnLateFrame", "t.OnDisabled", "t.OnDestroyed"},
                 {}},
        PassCase{"DestroyedAtOnceIsSkipped",
                 true,
                 [](SceneNode& node, Journal&) { node.GetEngine().DestroyImmediate(node); },
                 {"t.OnDisabled", "t.OnDestroyed"},
                 {}},
        PassCase{"DeactivatedIsSkippedUntilActiveAgain",
                 true,
                 [](SceneNode& node, Journal&) { node.SetActive(false); },
                 {"t.OnDisabled"},
                 {}}),
    [](const ::testing::TestParamInfo<PassCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace platform::testing
