// What the bot tells whoever watches it play: the runner's progress bar and its summary lines.
// Every call has a default that ignores it.
#pragma once

#include "app/autoplay/level_outcome.h"

#include <string_view>

namespace tuft::autoplay {

class AutoplayListener {
public:
    virtual ~AutoplayListener() = default;

    virtual void LevelStarted(const LevelOutcome& /*level*/) {}
    // The felt step's progress moved; `ratio` runs from 0 to 1.
    virtual void FeltProgress(const LevelOutcome& /*level*/, float /*ratio*/) {}
    // The bot pressed the debug key to pass a step it cannot play.
    virtual void StepPassedWithKey(const LevelOutcome& /*level*/, std::string_view /*step*/) {}
    // The level completed or the bot gave up on it (`level.failure` says why).
    virtual void LevelFinished(const LevelOutcome& /*level*/) {}

protected:
    AutoplayListener() = default;
    AutoplayListener(const AutoplayListener&) = default;
    AutoplayListener& operator=(const AutoplayListener&) = default;
};

} // namespace tuft::autoplay
