// A fresh engine with a captured log and scripted pointer input, holding one scene built in code
// around a game manager, for the camera rig and state screen tests. Time advances only through
// Frames(), one fixed-length frame at a time.
#pragma once

#include "gameflow/game_manager.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace gameflow::testing {

class ViewFixture : public ::testing::Test {
protected:
    // 100 frames a second: every time the tests name falls on a frame boundary, and a physics
    // step runs every second frame.
    static constexpr double kFrame = 0.01;

    ViewFixture() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
    }

    // Builds the scene: the game manager's node first, so that it registers before any script
    // that reads it, then whatever `build` adds.
    void Load(std::function<void(platform::Engine&, platform::Scene&)> build) {
        engine.SetBuildList({{"View", [build](platform::Engine& e, platform::Scene& s) {
                                  e.CreateNode("GameManager", s).AddScript<GameManager>();
                                  build(e, s);
                                  return true;
                              }}});
        ASSERT_TRUE(engine.LoadSceneNow(0));
        ASSERT_TRUE(GameManager::Instance());
    }

    void Frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }

    // Steps frames until `seconds` of real time have passed since the call.
    void Seconds(double seconds, double dt = kFrame) {
        const double end = engine.Time().RealTime() + seconds - 1e-9;
        while (engine.Time().RealTime() < end) {
            engine.Step(dt);
        }
    }

    GameManager& Game() { return *GameManager::Instance(); }

    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;
};

} // namespace gameflow::testing
