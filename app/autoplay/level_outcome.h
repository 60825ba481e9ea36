// What the bot saw of one level it played: how long it took, what it touched and which goals it
// reached.
#pragma once

#include "platform/math/vec2.h"

#include <string>
#include <vector>

namespace tuft::autoplay {

// One step of the level as the bot played it.
struct StepRecord {
    int index = -1;
    // The step node's name ("Eyes").
    std::string name;
    // Game time from the level's start until the step was shown, until the bot had done its part
    // of it, and until it advanced; negative while it has not.
    double startedSeconds = -1.0;
    double playedSeconds = -1.0;
    double advancedSeconds = -1.0;
    // The bot cannot play this step by touch and passed it with the debug key.
    bool keyed = false;
};

// One touch the bot made on purpose (a tap on an item or a button, a drag's press), where a
// recorded timeline shows it: its press is the pointer-down event at `realTime`.
struct TouchRecord {
    // "colour 3", "eye 1", "validate", "piece 0"...
    std::string what;
    // Real time of the start of the frame the press went to (a timeline event's `t`).
    double realTime = 0.0;
    platform::Vec2 point;
};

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

    // The steps in the order they were played.
    std::vector<StepRecord> steps;
    std::vector<TouchRecord> touches;
    // The items the bot chose (the level's correct ones); -1 until chosen.
    int chosenColor = -1;
    int chosenEye = -1;
    int chosenMouth = -1;
    // Pieces dropped onto the creature, and releases that had to be tried again because the
    // game did not take the drop.
    int piecesDropped = 0;
    int dropRetries = 0;
    // The winning node was shown once the pieces were dropped.
    bool winningShown = false;
    // The level completed: past its last step, the stored level advanced.
    bool completed = false;
    // The win screen's button came on screen after the completion.
    bool winScreenShown = false;
    // Why the level was not completed; empty when it was.
    std::string failure;

    // The names of the steps passed with the debug key, in order.
    std::vector<std::string> KeyedSteps() const {
        std::vector<std::string> names;
        for (const StepRecord& step : steps) {
            if (step.keyed) {
                names.push_back(step.name);
            }
        }
        return names;
    }
};

} // namespace tuft::autoplay
