// What the bot saw of one level it played: how long it took and which goals it reached.
#pragma once

#include <string>
#include <vector>

namespace tuft::autoplay {

struct LevelOutcome {
    // The stored level number when the level started, and its surface's name ("A").
    int storedLevel = -1;
    std::string label;

    // Frames and seconds of game time from the level's start to its completion (or to giving up).
    long frames = 0;
    double gameSeconds = 0.0;
    // Game time from the level's start until the felt step's progress reached 1; negative while
    // it has not.
    double feltSeconds = -1.0;
    // Game time from the progress reaching 1 until the step advanced; negative while it has not.
    double feltAdvanceDelay = -1.0;
    // Game time from the trim step's start until it advanced under the swept pointer; negative
    // while it has not.
    double trimSeconds = -1.0;
    // The felting tool was hidden once the progress reached 1.
    bool toolHidden = false;
    // Surface points the bot gave up shaping (they never settled under the pointer).
    int skippedPoints = 0;
    // The steps the bot cannot play and passed with the debug key, by name, in order.
    std::vector<std::string> keyedSteps;
    // The level completed: past its last step, the stored level advanced.
    bool completed = false;
    // Why the level was not completed; empty when it was.
    std::string failure;
};

} // namespace tuft::autoplay
