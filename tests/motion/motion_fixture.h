// A fresh engine per test with its log captured, and what the motion tests share: a
// completion counter, and a frame step that stands for "the frame in which the motion is started"
// (a motion's first step reads that frame's time step).
#pragma once

#include "platform/log/log.h"
#include "platform/math/quat.h"
#include "platform/scene/engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace motion_testing {

class MotionTest : public ::testing::Test {
protected:
    MotionTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    std::function<void()> CountCalls() {
        return [this] { ++completions; };
    }

    // Declared before the engine: its teardown still logs.
    platform::LogCapture log;
    platform::Engine engine;
    int completions = 0;
};

// The angle in degrees between two rotations; q and -q are the same rotation.
inline float DegreesBetween(platform::Quat a, platform::Quat b) {
    return platform::Quat::Angle(a, b);
}

} // namespace motion_testing
