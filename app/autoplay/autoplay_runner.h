// Runs the autoplay bot on an engine: loads the boot scene, steps fixed frames with the bot's
// input until it has played the wanted levels, and stops a level that takes longer than its
// budget of game time. The engine comes set up as the game runs (scripts, content, prefs).
#pragma once

#include "app/autoplay/autoplay_listener.h"
#include "app/autoplay/level_outcome.h"
#include "platform/input/timeline.h"
#include "platform/scene/engine.h"

#include <string>
#include <vector>

namespace tuft::autoplay {

struct AutoplayOptions {
    int levels = 1;
    // Game time one level may take, including the wait for it to start.
    double maxSecondsPerLevel = 600.0;
    double dt = 1.0 / 60.0;
    int bootScene = 0;
    // When set, every input event the bot produced, as a timeline that replays the run.
    platform::InputTimeline* record = nullptr;
};

struct AutoplayResult {
    // Every level the bot started, in order; the last one failed when `failure` is set.
    std::vector<LevelOutcome> levels;
    // The first goal not reached, as one line; empty when every goal was reached.
    std::string failure;
    long frames = 0;

    bool Ok() const { return failure.empty(); }
    // Every wanted level was completed, whatever goals were missed on the way (a step passed
    // with the debug key): enough for measuring how fast levels are played.
    bool AllCompleted(int wanted) const {
        if (static_cast<int>(levels.size()) < wanted) {
            return false;
        }
        for (const LevelOutcome& level : levels) {
            if (!level.completed || !level.failure.empty()) {
                return false;
            }
        }
        return true;
    }
};

AutoplayResult RunAutoplay(platform::Engine& engine, const AutoplayOptions& options,
                           AutoplayListener* listener = nullptr);

// "level 3 (D)".
std::string LevelName(const LevelOutcome& level);

} // namespace tuft::autoplay
