/*
 * Checks how one scene replaces another: at the end of a frame, at once, or in the background with
 * activation held back. The fixture registers three scenes, loaded by their position in the build
 * list: 0 is Boot, 1 is Game and 2 is Broken, whose builder reports failure. Recorders without a
 * label write under their node's name, so the journal shows which nodes were created or destroyed.
 */
#include "platform/scene/engine.h"
#include "recorder.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

class SceneLoad : public ::testing::Test {
protected:
    SceneLoad() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.SetBuildList({
            {"Boot",
             [this](Engine& e, Scene& s) {
                 SceneNode& keeper = e.CreateNode("Keeper", s);
                 auto& r = keeper.AddScript<Recorder>();
                 r.journal = &journal;
                 e.CreateNode("Temporary", s).AddScript<Recorder>().journal = &journal;
                 return true;
             }},
            {"Game",
             [this](Engine& e, Scene& s) {
                 e.CreateNode("Level", s).AddScript<Recorder>().journal = &journal;
                 return true;
             }},
            {"Broken",
             [](Engine& e, Scene& s) {
                 // A node is made before the failure is reported, so a test can tell whether the
                 // half-built scene leaks into the current one.
                 e.CreateNode("Half", s);
                 return false;
             }},
        });
    }
    // Declared before the engine: its teardown still runs hooks that write to them.
    LogCapture log;
    Journal journal;
    Engine engine;
};

TEST_F(SceneLoad, LoadReplacesTheSceneAtTheEndOfTheFrameKeepingSurvivors) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    SceneNode* keeper = engine.FindNode("Keeper");
    ASSERT_NE(keeper, nullptr);
    // Marks the one node that must outlive the change; Temporary has no mark and goes with its
    // scene.
    keeper->MarkSurviveSceneLoads();
    engine.Step(0.01);
    journal.Clear();

    engine.LoadScene(1);
    EXPECT_NE(engine.FindNode("Temporary"), nullptr) << "nothing changes before the frame ends";
    engine.Step(0.01);
    EXPECT_EQ(engine.FindNode("Temporary"), nullptr);
    EXPECT_NE(engine.FindNode("Keeper"), nullptr);
    EXPECT_NE(engine.FindNode("Level"), nullptr);
    EXPECT_EQ(engine.CurrentScene().Name(), "Game");
    const auto& l = journal.lines;
    EXPECT_NE(std::find(l.begin(), l.end(), "Temporary.OnDestroyed"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "Keeper.OnDestroyed"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "Level.OnCreate"), l.end());
}

TEST_F(SceneLoad, AFailedLoadLeavesTheCurrentSceneAsItWas) {
    ASSERT_TRUE(engine.LoadSceneNow(1));
    EXPECT_FALSE(engine.LoadSceneNow(2));
    EXPECT_EQ(engine.CurrentScene().Name(), "Game");
    EXPECT_NE(engine.FindNode("Level"), nullptr);
    EXPECT_EQ(engine.FindNode("Half"), nullptr);
}

TEST_F(SceneLoad, IndexOutsideTheBuildListIsReported) {
    // The list has three entries, so the last valid index is 2. The error is logged by the call
    // itself, without a Step.
    engine.LoadScene(7);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SceneLoad, BackgroundLoadWaitsForActivation) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    auto load = engine.LoadSceneInBackground(1);
    // Three frames are enough for the load to reach 0.9, where it waits; the first Step after
    // activation is allowed does the swap.
    load->SetAllowActivation(false);
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.01);
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(engine.CurrentScene().Name(), "Boot");
    load->SetAllowActivation(true);
    engine.Step(0.01);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(engine.CurrentScene().Name(), "Game");
}

TEST_F(SceneLoad, SearchesFindActiveScriptsInSceneOrder) {
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.FindNode("Temporary")->SetActive(false);
    const auto found = engine.FindScripts<Recorder>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Node().Name(), "Keeper");
    EXPECT_EQ(engine.FindNode("Temporary"), nullptr) << "inactive nodes are not found";
}

} // namespace
} // namespace platform::testing
