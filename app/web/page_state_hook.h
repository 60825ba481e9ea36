// The page's read-only state hook: after every frame the game hands the page the frame's number,
// the frame's own time (the engine's update and draw, in milliseconds) and the game's view
// (game_view.h); the page keeps the latest as a frozen copy and serves it through
// window.tuft.state() (web/page.js). Nothing flows back: the hook changes nothing in the game.
// A start that fails is handed over the same way, for the page to show; so is the outcome of a
// timed frame run (app/frame_timing/timed_frame_run.h), once, when its last frame is done.
// Browser build only.
#pragma once

#include "app/web/game_view.h"

#include <string_view>
#include <vector>

namespace tuft::web {

// `scratch` holds the touch points on their way to the page, kept by the caller between frames.
void PublishFrame(long frame, double frameTimeMs, const GameView& view,
                  std::vector<double>& scratch);

void PublishStartFailure(std::string_view message);

// The timed run's frame times and their draw parts in milliseconds, in frame order, and the screen
// it ran on.
void PublishTimedRun(const std::vector<double>& frameTimesMs,
                     const std::vector<double>& drawTimesMs, int screenWidth, int screenHeight);

} // namespace tuft::web
