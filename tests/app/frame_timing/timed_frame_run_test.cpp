// The timed frame run both the native benchmark and the browser page play: its warm-up and
// measured frames at the fixed frame length, the draw timed between the marks around the
// renderer, the summary figures, and the circling pointer over a backend whose own pointer and
// keys are dropped and which is asked only until it told the screen.
#include "app/frame_timing/circling_pointer.h"
#include "app/frame_timing/timed_frame_run.h"
#include "platform/scene/engine.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tuft::timing {
namespace {

using platform::InputEvent;
using platform::InputEventKind;

// Stands for the renderer: each Render() takes at least 50 microseconds of the steady clock.
class SlowDraw final : public platform::FrameSystem {
public:
    void Render() override {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(50)) {
        }
        ++draws;
    }
    int draws = 0;
};

TEST(TimedFrameRun, TimesTheFramesAfterTheWarmUpAndTheDrawBetweenItsMarks) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    TimedFrameRun run(engine);
    SlowDraw draw;
    engine.AddFrameSystem(&draw);
    run.BracketRenderer();

    while (!run.WarmedUp()) {
        run.Step();
    }
    EXPECT_TRUE(run.FrameTimesMs().empty()) << "warm-up frames are not timed";
    while (!run.Done()) {
        run.Step();
    }
    run.Step(); // past the end: nothing
    constexpr int kFrames = kWarmUpFrames + kMeasuredFrames;
    EXPECT_EQ(engine.Time().FrameCount(), static_cast<std::uint64_t>(kFrames));
    EXPECT_EQ(draw.draws, kFrames);
    EXPECT_NEAR(engine.Time().RealTime(), kFrames * kFrameDt, 1e-9) << "every frame 1/60 s";
    ASSERT_EQ(run.FrameTimesMs().size(), static_cast<std::size_t>(kMeasuredFrames));
    ASSERT_EQ(run.DrawTimesMs().size(), run.FrameTimesMs().size());
    const std::vector<double> update = run.UpdateTimesMs();
    for (std::size_t i = 0; i < update.size(); ++i) {
        ASSERT_GE(run.DrawTimesMs()[i], 0.05) << "frame " << i;
        ASSERT_LE(run.DrawTimesMs()[i], run.FrameTimesMs()[i]) << "frame " << i;
        ASSERT_DOUBLE_EQ(update[i], run.FrameTimesMs()[i] - run.DrawTimesMs()[i]);
    }
    engine.RemoveFrameSystem(&draw);
}

TEST(TimedFrameRun, WithoutTheRendererBracketedNoDrawIsTimed) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    TimedFrameRun run(engine);
    while (!run.Done()) {
        run.Step();
    }
    ASSERT_EQ(run.DrawTimesMs().size(), static_cast<std::size_t>(kMeasuredFrames));
    for (const double ms : run.DrawTimesMs()) {
        ASSERT_EQ(ms, 0.0);
    }
}

TEST(TimedFrameRun, SummaryFigures) {
    struct Case {
        std::string name;
        std::vector<double> times;
        int frames;
        double median, mean, p95, max;
    };
    std::vector<double> twenty;
    for (int i = 20; i >= 1; --i) {
        twenty.push_back(i);
    }
    const Case cases[] = {
        {"none", {}, 0, 0.0, 0.0, 0.0, 0.0},
        {"odd count", {3.0, 1.0, 2.0}, 3, 2.0, 2.0, 3.0, 3.0},
        {"even count", {4.0, 1.0, 3.0, 2.0}, 4, 2.5, 2.5, 4.0, 4.0},
        {"twenty", twenty, 20, 10.5, 10.5, 20.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameTimeSummary s = TimedFrameRun::Summarise(c.times);
        EXPECT_EQ(s.frames, c.frames);
        EXPECT_DOUBLE_EQ(s.medianMs, c.median);
        EXPECT_DOUBLE_EQ(s.meanMs, c.mean);
        EXPECT_DOUBLE_EQ(s.p95Ms, c.p95);
        EXPECT_DOUBLE_EQ(s.maxMs, c.max);
    }
}

// A backend that hands out, once, a screen, a pointer press and a key.
class Backend final : public platform::InputSource {
public:
    void CollectDue(double, std::vector<InputEvent>& out) override {
        ++asks;
        if (!m_sent) {
            m_sent = true;
            out.push_back(InputEvent::Screen(platform::ScreenInfo::Whole({540, 960})));
            out.push_back(InputEvent::PointerDown(1.0f, 2.0f));
            out.push_back(InputEvent::KeyDown(platform::Key::X));
        }
    }

    int asks = 0;

private:
    bool m_sent = false;
};

TEST(CirclingPointer, KeepsOnlyTheBackendsScreenAndCirclesAQuarterOfItsWidthAroundItsCentre) {
    Backend backend;
    CirclingPointer pointer(&backend);
    std::vector<InputEvent> first;
    pointer.CollectDue(0.0, first);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, InputEventKind::Screen);
    EXPECT_EQ(first[1].kind, InputEventKind::PointerDown);
    EXPECT_FLOAT_EQ(first[1].x, 270.0f + 135.0f);
    EXPECT_FLOAT_EQ(first[1].y, 480.0f);

    std::vector<InputEvent> second;
    pointer.CollectDue(1.0 / 60.0, second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].kind, InputEventKind::PointerMove);
    EXPECT_FLOAT_EQ(second[0].x, 270.0f + 135.0f * std::cos(0.05f));
    EXPECT_FLOAT_EQ(second[0].y, 480.0f + 135.0f * std::sin(0.05f));
    EXPECT_EQ(pointer.Steps(), 2);
    EXPECT_EQ(backend.asks, 1) << "the backend was asked again after it told the screen";
}

} // namespace
} // namespace tuft::timing
