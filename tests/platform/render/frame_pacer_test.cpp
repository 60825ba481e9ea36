// Live frame times: the pacer waits for each frame's turn on a fixed schedule and reports real
// elapsed time; a clock stepped by the test stands in for the machine's.
#include "platform/window/frame_pacer.h"
#include "platform/window/glfw_keys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

class SteppedClock final : public PacingClock {
public:
    double now = 100.0;
    int waits = 0;
    double Now() override { return now; }
    void WaitUntil(double time) override {
        ++waits;
        if (time > now) {
            now = time;
        }
    }
};

TEST(FramePacer, HoldsFramesToTheTargetRateWhateverTheWorkTakes) {
    SteppedClock clock;
    FramePacer pacer(clock);
    EXPECT_DOUBLE_EQ(pacer.NextFrame(50), 0.02);
    // Work of 5 ms, then 15 ms: each frame still starts 20 ms after the previous one.
    clock.now += 0.005;
    EXPECT_NEAR(pacer.NextFrame(50), 0.02, 1e-9);
    clock.now += 0.015;
    EXPECT_NEAR(pacer.NextFrame(50), 0.02, 1e-9);
    // A long frame (50 ms) is reported as it was, and the schedule restarts rather than rushing.
    clock.now += 0.05;
    EXPECT_NEAR(pacer.NextFrame(50), 0.05, 1e-9);
    clock.now += 0.001;
    EXPECT_NEAR(pacer.NextFrame(50), 0.02, 1e-9);
}

TEST(FramePacer, UncappedFramesNeverWaitAndReportElapsedTime) {
    SteppedClock clock;
    FramePacer pacer(clock);
    EXPECT_DOUBLE_EQ(pacer.NextFrame(0), 1.0 / 60.0);
    clock.now += 0.003;
    EXPECT_NEAR(pacer.NextFrame(-1), 0.003, 1e-9);
    EXPECT_EQ(clock.waits, 0);
}

TEST(GlfwKeys, TheEngineKeysMapAndOthersDoNot) {
    const struct {
        int glfw;
        std::optional<Key> key;
    } cases[] = {{GLFW_KEY_A, Key::A},           {GLFW_KEY_Z, Key::Z},
                 {GLFW_KEY_0, Key::Digit0},      {GLFW_KEY_9, Key::Digit9},
                 {GLFW_KEY_SPACE, Key::Space},   {GLFW_KEY_KP_ENTER, Key::Return},
                 {GLFW_KEY_ESCAPE, Key::Escape}, {GLFW_KEY_LEFT, Key::Left},
                 {GLFW_KEY_F1, std::nullopt},    {GLFW_KEY_LEFT_SHIFT, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeyFromGlfw(c.glfw), c.key) << c.glfw;
    }
}

} // namespace
} // namespace platform
