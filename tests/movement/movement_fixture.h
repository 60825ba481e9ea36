// A fresh engine per test with its log captured and scripted input attached, and what the
// movement tests share: frames of a chosen length, and an on-screen joystick pressed and dragged
// through the UI event system the way a finger does.
#pragma once

#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/math/math_print.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace movement_testing {

class MovementTest : public ::testing::Test {
protected:
    // The joystick's base: 200 pixels square with its centre at kStickCentre, so a finger
    // kStickHalf pixels from the centre is a full deflection.
    static constexpr float kStickHalf = 100.0f;
    static constexpr platform::Vec2 kStickCentre{300.0f, 300.0f};

    MovementTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        engine.GetInput().AttachSource(&input);
    }
    ~MovementTest() override { engine.GetInput().AttachSource(nullptr); }

    void Frame(double dt = 1.0 / 60.0) { engine.Step(dt); }
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }

    platform::Joystick& MakeJoystick() {
        platform::SceneNode& canvas = engine.CreateNode("Canvas");
        canvas.AddScript<platform::Canvas>();
        platform::SceneNode& base = engine.CreateNode("Joystick", &canvas);
        auto& rt = base.AddScript<platform::RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetAnchoredPosition(kStickCentre);
        rt.SetSizeDelta({2 * kStickHalf, 2 * kStickHalf});
        base.AddScript<platform::Image>();
        return base.AddScript<platform::Joystick>();
    }

    // Puts a finger down on the stick at the deflection `direction` (each component in
    // (-1, 1): the base's top and right edges are outside it) and runs that frame with `dt`.
    void HoldStick(platform::Vec2 direction, double dt = 1.0 / 60.0) {
        input.PressPointer(kStickCentre.x + direction.x * kStickHalf,
                           kStickCentre.y + direction.y * kStickHalf);
        engine.Step(dt);
    }

    platform::LogCapture log;
    platform::Engine engine;
    platform::ScriptedSource input;
};

} // namespace movement_testing
