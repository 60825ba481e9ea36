// The drag vectors of the primary pointer, frame by frame, through the engine's real input path.
#include "gameflow/input_manager.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace gameflow {
namespace {

class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        engine.SetConsoleLogging(false);
        engine.GetInput().AttachSource(&input);
        input.SetScreen(platform::ScreenInfo::Whole({1000, 2000}));
        manager = &engine.CreateNode("Input").AddScript<InputManager>();
    }
    ~InputManagerTest() override { engine.GetInput().AttachSource(nullptr); }

    platform::Engine engine;
    platform::ScriptedSource input;
    InputManager* manager = nullptr;
};

// Press at (100, 200), move 40 px right in one frame, hold still, release, and let it decay.
TEST_F(InputManagerTest, WorkedDragExample) {
    const struct {
        const char* frame;
        std::function<void(platform::ScriptedSource&)> act;
        float drag, delta, damped, ratio;
    } frames[] = {
        {"press", [](auto& in) { in.PressPointer(100, 200); }, 0, 0, 0, 0},
        {"move", [](auto& in) { in.MovePointer(140, 200); }, 36, 40, 36, 0.05f},
        {"hold", [](auto&) {}, 36, 0, 32.4f, 0},
        {"release", [](auto& in) { in.ReleasePointer(); }, 32.4f, 0, 29.16f, 0},
        {"after", [](auto&) {}, 29.16f, 0, 26.244f, 0},
    };
    for (const auto& f : frames) {
        f.act(input);
        engine.Step(1.0 / 60.0);
        EXPECT_NEAR(manager->Drag().x, f.drag, 1e-4f) << f.frame;
        EXPECT_NEAR(manager->DeltaDrag().x, f.delta, 1e-4f) << f.frame;
        EXPECT_NEAR(manager->DampedDrag().x, f.damped, 1e-4f) << f.frame;
        EXPECT_NEAR(manager->RatioDrag().x, f.ratio, 1e-6f) << f.frame;
        EXPECT_EQ(manager->Drag().y, 0.0f) << f.frame;
        EXPECT_EQ(manager->Drag().z, 0.0f) << f.frame;
    }
}

// The delta stays until the release frame clears it, even when the pointer stops being reported.
TEST_F(InputManagerTest, LastDeltaIsKeptWhileHeldAndClearedOnRelease) {
    input.PressPointer(0, 0);
    engine.Step(0.02);
    input.MovePointer(0, 30);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(manager->DeltaDrag().y, 30.0f);
    input.ReleasePointer(0, 90);
    engine.Step(0.02);
    EXPECT_EQ(manager->DeltaDrag().y, 0.0f) << "the release frame itself moves nothing";
    EXPECT_FLOAT_EQ(manager->Drag().y, 27.0f * 0.9f) << "the drag only decays after release";
}

// The sensitivity scales the reads and the damped accumulation (so the damped read twice), never
// the width ratio.
TEST_F(InputManagerTest, SensitivityScalesTheReads) {
    manager->m_Sensitivity = 2.0f;
    input.PressPointer(0, 0);
    engine.Step(0.02);
    input.MovePointer(10, 0);
    engine.Step(0.02);
    EXPECT_FLOAT_EQ(manager->Drag().x, 18.0f);
    EXPECT_FLOAT_EQ(manager->DeltaDrag().x, 20.0f);
    EXPECT_FLOAT_EQ(manager->DampedDrag().x, 36.0f);
    EXPECT_FLOAT_EQ(manager->RatioDrag().x, 0.0125f);
}

TEST_F(InputManagerTest, HeldAndPositionAreLive) {
    input.PressPointer(300, 400);
    engine.Step(0.02);
    EXPECT_TRUE(manager->IsInputDown());
    EXPECT_EQ(manager->TouchPosition(), platform::Vec3(300, 400, 0));
    input.ReleasePointer(310, 420);
    engine.Step(0.02);
    EXPECT_FALSE(manager->IsInputDown());
    EXPECT_EQ(manager->TouchPosition(), platform::Vec3(310, 420, 0));
}

TEST_F(InputManagerTest, AccessorFindsThePlacedManager) {
    EXPECT_EQ(InputManager::Instance().Get(), manager);
}

} // namespace
} // namespace gameflow
