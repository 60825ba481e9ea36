/*
 * Exercises two kinds of single-instance script accessor against a real engine: one that creates
 * its own node when the scene has no instance and removes duplicates, and one that hands out the
 * latest script to register and logs while there is none. The fixture loads a small scene built by
 * each test; the test then reads the accessor, steps frames or destroys nodes, and compares node
 * names, hook counters and captured log lines. The accessors are static while engines come and go,
 * so the final test checks that a new engine begins without an instance.
 */
#include "foundation/mono_singleton.h"
#include "foundation/singleton.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

using platform::Engine;
using platform::LogCapture;
using platform::Scene;
using platform::SceneNode;

// The counter tells an accepted instance (1) from a duplicate that was turned away before its
// awake event (0).
class Manager : public Singleton<Manager> {
    TUFT_SCRIPT(Manager)
public:
    int awakeEvents = 0;

protected:
    void OnAwakeEvent() override { ++awakeEvents; }
};

// Reads the accessor from its own creation hook, before the scene's manager ran its own.
class EarlyReader : public platform::NodeScript {
    TUFT_SCRIPT(EarlyReader)
public:
    platform::Handle<Manager> seen;
    void OnCreate() override { seen = Manager::Instance(); }
};

class Registry : public VexmorLibrary::Core::MonoSingleton<Registry> {
    TUFT_SCRIPT(Registry)
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }
    // The build function is captured by value, so the engine's build list can keep it after this
    // call. Index 0 is the scene under test; index 1, "Next", is empty and serves as the
    // destination of a scene change.
    void Load(std::function<void(Engine&, Scene&)> build) {
        engine.SetBuildList({{"Test",
                              [build](Engine& e, Scene& s) {
                                  build(e, s);
                                  return true;
                              }},
                             {"Next", [](Engine&, Scene&) { return true; }}});
        ASSERT_TRUE(engine.LoadSceneNow(0));
    }
    // Declared before the engine, so it is destroyed after it: the logger holds a pointer to this
    // sink.
    LogCapture log;
    Engine engine;
};

TEST_F(SingletonTest, AccessorCreatesANamedNodeOnceWhenTheSceneHasNone) {
    Load([](Engine& e, Scene& s) { e.CreateNode("Empty", s); });
    platform::Handle<Manager> first = Manager::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Node().Name(), "[Singleton] Manager");
    EXPECT_EQ(first->Node().ScriptCount(), 1u);
    EXPECT_EQ(first->awakeEvents, 1);
    const std::string line = "[Singleton] An instance of 'Manager' was created: "
                             "[Singleton] Manager (SceneNode)";
    EXPECT_EQ(log.CountText(line), 1u);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(log.CountText(line), 1u) << "a second read logs nothing new";
}

TEST_F(SingletonTest, ADuplicateDestroysItsWholeNodeWithoutItsAwakeEvent) {
    Manager* second = nullptr;
    Load([&](Engine& e, Scene& s) {
        e.CreateNode("First", s).AddScript<Manager>();
        SceneNode& node = e.CreateNode("Second", s);
        second = &node.AddScript<Manager>();
        // A script of another type shares the node, so the duplicate is not alone on what gets
        // destroyed.
        node.AddScript<Registry>();
    });
    EXPECT_EQ(second->awakeEvents, 0);
    EXPECT_EQ(Manager::Instance()->Node().Name(), "First");
    // The raw pointer is still usable here because the duplicate goes only during the next step.
    // The handle is taken first, since it can be tested once the node is gone and the pointer
    // cannot.
    platform::Handle<SceneNode> secondNode(&second->Node());
    engine.Step(0.01);
    EXPECT_FALSE(secondNode) << "gone after the frame, with every script on it";
    EXPECT_EQ(Manager::Instance()->Node().Name(), "First");
}

TEST_F(SingletonTest, AReadBeforeTheInstancesOwnCreationFindsItAndCreationProceeds) {
    EarlyReader* reader = nullptr;
    Load([&](Engine& e, Scene& s) {
        // Created before the manager's node, so that its hook reads the accessor while the manager
        // has not yet run its own creation.
        reader = &e.CreateNode("Reader", s).AddScript<EarlyReader>();
        SceneNode& parent = e.CreateNode("Parent", s);
        auto& manager = e.CreateNode("Manager", s, &parent).AddScript<Manager>();
        manager.DontDestroyLoad = true;
    });
    ASSERT_TRUE(reader->seen);
    Manager& manager = *reader->seen;
    EXPECT_EQ(manager.Node().Name(), "Manager");
    // One event, not two: the early read and the manager's own creation together raise it once.
    EXPECT_EQ(manager.awakeEvents, 1);
    EXPECT_EQ(manager.Node().Parent(), nullptr) << "detached to the scene root";
    EXPECT_FALSE(log.Contains("was created"));

    // Unlike LoadSceneNow, this load is seen to be done after the following step.
    engine.LoadScene(1);
    engine.Step(0.01);
    EXPECT_EQ(engine.CurrentScene().Name(), "Next");
    EXPECT_EQ(Manager::Instance().Get(), &manager) << "survives the scene load";
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsNone) {
    Load([](Engine& e, Scene& s) { e.CreateNode("Host", s).AddScript<Manager>(); });
    EXPECT_FALSE(Manager::IsInstanceNull());
    engine.DestroyImmediate(*engine.FindNode("Host"));
    EXPECT_TRUE(Manager::IsInstanceNull());
    EXPECT_EQ(Manager::Instance()->Node().Name(), "[Singleton] Manager");
}

TEST_F(SingletonTest, MonoSingletonRegistersTheLatestAndLogsWhileNone) {
    Load([](Engine& e, Scene& s) { e.CreateNode("Empty", s); });
    EXPECT_FALSE(Registry::Instance());
    EXPECT_EQ(log.CountText("Registry is NULL"), 1u);
    EXPECT_FALSE(Registry::Instance());
    EXPECT_EQ(log.CountText("Registry is NULL"), 2u) << "on every such read";
    // The empty handle throws on the arrow, so the increment is not reached.
    EXPECT_THROW(Registry::Instance()->inits++, platform::MissingReferenceError);

    Registry& a = engine.CreateNode("A").AddScript<Registry>();
    Registry& b = engine.CreateNode("B").AddScript<Registry>();
    EXPECT_EQ(Registry::Instance().Get(), &b);
    EXPECT_EQ(a.inits, 1);
    engine.Step(0.01);
    EXPECT_TRUE(a.IsAlive()) << "the first is not destroyed";
}

TEST(SingletonStatics, AFreshEngineStartsWithNoInstance) {
    // The first run leaves an instance made by the accessor; the second finds none, so nothing
    // carries over from one engine to the next.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        engine.SetConsoleLogging(false);
        EXPECT_TRUE(Manager::IsInstanceNull());
        EXPECT_EQ(Manager::Instance()->awakeEvents, 1);
    }
}

} // namespace
} // namespace foundation
