// A fresh engine with a captured log and scripted input, holding one scene built in code, for the
// pool and helper tests. Time advances only through Frames().
#pragma once

#include "foundation/register_scripts.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace foundation::testing {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SceneFixture() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
        RegisterScripts(engine.Scripts());
    }

    void Load(std::function<void(platform::Engine&, platform::Scene&)> build) {
        engine.SetBuildList({{"Test",
                              [build](platform::Engine& e, platform::Scene& s) {
                                  build(e, s);
                                  return true;
                              }},
                             {"Next", [](platform::Engine&, platform::Scene&) { return true; }}});
        ASSERT_TRUE(engine.LoadSceneNow(0));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;
};

} // namespace foundation::testing
