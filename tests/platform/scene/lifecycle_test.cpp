/*
 * Checks which hooks scripts receive, and in what order, from scene load through frames to
 * destruction. The tests build a small scene through Load, let Recorder scripts write their hooks
 * to one journal, and compare its lines after a load, a Step or a change. Clearing the journal
 * between phases keeps the expected lists short; where it is not cleared, the list is cumulative.
 * Two helper scripts cause trouble inside a frame: one destroys another node, the other uses an
 * empty handle.
 */
#include "platform/scene/engine.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

using Lines = std::vector<std::string>;

class Killer : public NodeScript {
    TUFT_SCRIPT(Killer)
public:
    Handle<SceneNode> victim;
    void OnFrame() override {
        // The handle reads as none once the victim is gone, so later frames skip the call instead
        // of using a missing reference.
        if (victim) {
            GetEngine().DestroyImmediate(*victim);
        }
    }
};

class Thrower : public NodeScript {
    TUFT_SCRIPT(Thrower)
public:
    void OnFrame() override {
        Handle<SceneNode> none;
        none->SetActive(false); // a missing reference
    }
};

class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    // Loads a scene whose nodes are built by `build` (scene not yet live: no hooks while building).
    void Load(std::function<void(Engine&, Scene&)> build) {
        // The builder is captured by value because the engine keeps the build list after Load
        // returns, when the parameter no longer exists.
        engine.SetBuildList({{"Test", [build](Engine& e, Scene& s) {
                                  build(e, s);
                                  return true;
                              }}});
        // A failed assertion here leaves Load alone; the calling test goes on.
        ASSERT_TRUE(engine.LoadSceneNow(0));
    }

    // Suits a Load callback: on a live, active node OnCreate and OnEnabled would run during
    // AddScript, before the journal is set, and go unrecorded.
    Recorder& Add(SceneNode& node, std::string label = {}) {
        auto& r = node.AddScript<Recorder>();
        r.journal = &journal;
        r.label = std::move(label);
        return r;
    }

    // Declared before the engine: its teardown still runs hooks that write to them.
    LogCapture log;
    Journal journal;
    Engine engine;
};

TEST_F(Lifecycle, LoadRunsCreateAndEnablePerScriptParentFirstThenStartBeforeFirstFrame) {
    Load([&](Engine& e, Scene& s) {
        SceneNode& root = e.CreateNode("Root", s);
        Add(root, "a");
        Add(root, "b");
        SceneNode& child = e.CreateNode("Child", s, &root);
        Add(child, "c");
    });
    EXPECT_EQ(journal.lines, (Lines{"a.OnCreate", "a.OnEnabled", "b.OnCreate", "b.OnEnabled",
                                    "c.OnCreate", "c.OnEnabled"}));
    journal.Clear();
    // 0.02 s is exactly one physics step, so the frame contains each pass once.
    engine.Step(0.02);
    // Before-first-frame for all, then the physics step, then frame and late frame.
    EXPECT_EQ(journal.lines,
              (Lines{"a.OnBeforeFirstFrame", "b.OnBeforeFirstFrame", "c.OnBeforeFirstFrame",
                     "a.OnPhysicsStep", "b.OnPhysicsStep", "c.OnPhysicsStep", "a.OnFrame",
                     "b.OnFrame", "c.OnFrame", "a.OnLateFrame", "b.OnLateFrame", "c.OnLateFrame"}));
}

TEST_F(Lifecycle, ActivatingAnInactiveSubtreeCreatesOnceParentBeforeChildren) {
    SceneNode* parent = nullptr;
    Load([&](Engine& e, Scene& s) {
        parent = &e.CreateNode("Parent", s);
        parent->SetActive(false);
        Add(*parent, "p");
        SceneNode& child = e.CreateNode("Child", s, parent);
        Add(child, "c");
        SceneNode& off = e.CreateNode("Off", s, parent);
        off.SetActive(false);
        Add(off, "off");
    });
    EXPECT_TRUE(journal.lines.empty()) << "nothing is created while inactive";

    // The node Off keeps its own inactive flag, so activating the parent does not reach its
    // script.
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"p.OnCreate", "p.OnEnabled", "c.OnCreate", "c.OnEnabled"}));

    journal.Clear();
    parent->SetActive(false);
    EXPECT_EQ(journal.lines, (Lines{"p.OnDisabled", "c.OnDisabled"}));

    journal.Clear();
    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (Lines{"p.OnEnabled", "c.OnEnabled"})) << "creation runs once";
}

TEST_F(Lifecycle, DestroyRemovesAtEndOfFrameWithDisabledThenDestroyed) {
    SceneNode* node = nullptr;
    Load([&](Engine& e, Scene& s) {
        node = &e.CreateNode("Node", s);
        Add(*node, "n");
        Add(e.CreateNode("Kid", s, node), "k");
    });
    // Gets OnBeforeFirstFrame out of the way. Two frames of 0.005 s make 0.01 s, less than a
    // physics step, so no OnPhysicsStep lines appear below.
    engine.Step(0.005);
    journal.Clear();

    Handle<SceneNode> handle(node);
    engine.Destroy(*node);
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    engine.Step(0.005);
    EXPECT_FALSE(handle);
    // The subtree goes through two rounds: OnDisabled for both scripts, then OnDestroyed for both.
    // The frame and late hooks still come first, as Destroy waits for the end of the frame.
    EXPECT_EQ(journal.lines,
              (Lines{"n.OnFrame", "k.OnFrame", "n.OnLateFrame", "k.OnLateFrame", "n.OnDisabled",
                     "k.OnDisabled", "n.OnDestroyed", "k.OnDestroyed"}));
    EXPECT_EQ(engine.CurrentScene().RootCount(), 0u);
}

TEST_F(Lifecycle, DestroyImmediateDuringAPassSkipsTheVictimAndNeverTouchesFreedMemory) {
    SceneNode* victimNode = nullptr;
    Load([&](Engine& e, Scene& s) {
        SceneNode& killerNode = e.CreateNode("Killer", s);
        victimNode = &e.CreateNode("Victim", s);
        Add(*victimNode, "v");
        killerNode.AddScript<Killer>().victim = victimNode;
    });
    // The killer's node comes first in the scene, so the victim has had its start but not its turn
    // in the frame pass: the list holds OnBeforeFirstFrame and no OnFrame.
    engine.Step(0.01);
    EXPECT_EQ(journal.lines, (Lines{"v.OnCreate", "v.OnEnabled", "v.OnBeforeFirstFrame",
                                    "v.OnDisabled", "v.OnDestroyed"}));
}

TEST_F(Lifecycle, AnErrorInOneHookDoesNotStopTheOthersAndIsLoggedWithScriptAndNode) {
    Load([&](Engine& e, Scene& s) {
        Add(e.CreateNode("First", s), "first");
        e.CreateNode("Bad", s).AddScript<Thrower>();
        Add(e.CreateNode("Last", s), "last");
    });
    engine.Step(0.01);
    EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "last.OnFrame"),
              journal.lines.end());
    // One frame, one throw, one entry; the count is asserted first because back() on an empty list
    // is undefined.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Entries().back().text;
    EXPECT_NE(line.find("MissingReferenceError"), std::string::npos) << line;
    EXPECT_NE(line.find("OnFrame"), std::string::npos) << line;
    EXPECT_NE(line.find("Thrower on node 'Bad'"), std::string::npos) << line;
}

TEST_F(Lifecycle, ScriptAddedToActiveNodeRunsAtOnceAndStartsBeforeItsFirstPhysicsStep) {
    Load([&](Engine& e, Scene& s) { e.CreateNode("Host", s); });
    SceneNode& host = *engine.FindNode("Host");
    // Through the registry, as content creates scripts: the journal is set before attaching.
    engine.Scripts().Register<Recorder>();
    std::unique_ptr<NodeScript> script = engine.Scripts().Create("Recorder");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->TypeName(), "Recorder");
    // The casts rely on the type name checked above. With the journal in place before
    // AttachScript, OnCreate and OnEnabled are recorded.
    static_cast<Recorder&>(*script).journal = &journal;
    static_cast<Recorder&>(*script).label = "late";
    host.AttachScript(std::move(script));
    EXPECT_EQ(journal.lines, (Lines{"late.OnCreate", "late.OnEnabled"}));
    journal.Clear();
    engine.Step(0.02);
    ASSERT_GE(journal.lines.size(), 2u);
    EXPECT_EQ(journal.lines[0], "late.OnBeforeFirstFrame");
    EXPECT_EQ(journal.lines[1], "late.OnPhysicsStep");
}

TEST_F(Lifecycle, DisabledScriptIsCreatedButNotEnabledUntilEnabled) {
    Recorder* r = nullptr;
    Load([&](Engine& e, Scene& s) {
        r = &Add(e.CreateNode("N", s), "r");
        r->SetEnabled(false);
    });
    EXPECT_EQ(journal.lines, (Lines{"r.OnCreate"}));
    engine.Step(0.005);
    EXPECT_EQ(journal.lines.size(), 1u) << "a disabled script gets no frame hooks";
    r->SetEnabled(true);
    engine.Step(0.005);
    EXPECT_EQ(journal.lines, (Lines{"r.OnCreate", "r.OnEnabled", "r.OnBeforeFirstFrame",
                                    "r.OnFrame", "r.OnLateFrame"}));
}

TEST_F(Lifecycle, HandlesReadAsNoneAfterDestructionAndThrowOnUse) {
    Load([&](Engine& e, Scene& s) { e.CreateNode("N", s); });
    Handle<SceneNode> h(engine.FindNode("N"));
    ASSERT_TRUE(h);
    engine.DestroyImmediate(*h);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.Get(), nullptr);
    // The handle itself throws in operator->, so Name is not reached on the destroyed node.
    EXPECT_THROW(h->Name(), MissingReferenceError);
}

} // namespace
} // namespace platform::testing
