// `TimedFrameRun`: one measured run of game frames, the same wherever the game runs, so that the
// native build and the browser build are timed on identical work: from the scene the caller has
// loaded (the boot scene, which opens the game scene at the stored level), kWarmUpFrames frames
// then kMeasuredFrames timed ones, every frame exactly kFrameDt long whatever the wall clock says,
// the pointer circling over the pad (circling_pointer.h) on a screen of kScreen. The time of a
// frame is the C++ time of Engine::Step - the game's update and the renderer's draw calls,
// without waiting for the GPU (a page cannot), by the same steady clock on both sides. Its draw -
// the renderer's Render, the GL calls whose cost is the GL implementation's (a software driver
// natively, a command buffer to the browser's GPU process in a page) - is timed apart too, between
// two marks the run puts around the renderer among the engine's frame systems, so that the rest,
// the update, is the same C++ on both sides.
// Relies on the engine only; the caller attaches the input and the renderer: make the run, then
// the renderer, then call BracketRenderer().
#pragma once

#include "platform/input/screen.h"
#include "platform/scene/engine.h"

#include <string>
#include <vector>

namespace tuft::timing {

inline constexpr double kFrameDt = 1.0 / 60.0;
inline constexpr int kWarmUpFrames = 150;
inline constexpr int kMeasuredFrames = 300;
// The drawing buffer both sides measure on: the desktop window's default size, and the page's
// canvas at 270 x 480 CSS pixels on a screen of pixel ratio 2.
inline constexpr platform::ScreenSize kScreen{540, 960};

struct FrameTimeSummary {
    int frames = 0;
    double medianMs = 0.0;
    double meanMs = 0.0;
    double p95Ms = 0.0;
    double maxMs = 0.0;
};

class TimedFrameRun {
public:
    // Puts the mark before the renderer among `engine`'s frame systems: the renderer comes next.
    explicit TimedFrameRun(platform::Engine& engine);
    ~TimedFrameRun();
    TimedFrameRun(const TimedFrameRun&) = delete;
    TimedFrameRun& operator=(const TimedFrameRun&) = delete;

    // Puts the mark after the renderer, which must have been added since the run was made.
    void BracketRenderer();

    // Steps one frame, timed once the warm-up is over; nothing once Done().
    void Step();
    bool WarmedUp() const { return m_frames >= kWarmUpFrames; }
    bool Done() const { return m_frames >= kWarmUpFrames + kMeasuredFrames; }
    // The measured frames' times so far, in frame order: the whole Engine::Step, and of it the
    // draw (0 without BracketRenderer).
    const std::vector<double>& FrameTimesMs() const { return m_timesMs; }
    const std::vector<double>& DrawTimesMs() const { return m_drawMs; }
    // Frame minus draw, frame by frame.
    std::vector<double> UpdateTimesMs() const;

    static FrameTimeSummary Summarise(std::vector<double> timesMs);

private:
    // Notes the time when its Render() runs.
    class Mark final : public platform::FrameSystem {
    public:
        void Render() override;
        double atMs = 0.0;
    };

    platform::Engine& m_engine;
    Mark m_drawStart;
    Mark m_drawEnd;
    bool m_bracketed = false;
    int m_frames = 0;
    std::vector<double> m_timesMs;
    std::vector<double> m_drawMs;
};

} // namespace tuft::timing
