// What the bot does in one step of a level, as a play: an object that looks at the scene once
// before every frame and moves the finger (or, for a step nobody can play by touch yet, presses
// the debug key) until it has done its part. The bot runs a step's plays in order and then waits
// for the step to advance; a play never advances the step itself and never calls a game script.
//
// A new kind of step gets played by writing a play and putting it into the level plan
// (level_plan.cpp) in place of the debug key.
#pragma once

#include "app/autoplay/autoplay_listener.h"
#include "app/autoplay/finger.h"
#include "app/autoplay/level_outcome.h"
#include "platform/scene/engine.h"

#include <string>
#include <string_view>
#include <utility>

namespace gameflow {
class GameManager;
}

namespace tuft::autoplay {

// What a play works with, rebuilt before every frame.
struct BotContext {
    platform::Engine& engine;
    Finger& finger;
    // The level in play, and what the bot keeps of it.
    gameflow::GameManager& game;
    LevelOutcome& level;
    // May be null.
    AutoplayListener* listener;
    // Game time since the level started.
    double levelSeconds = 0.0;

    // Records a touch made on purpose, pressed in the coming frame.
    void Touched(std::string what, platform::Vec2 point) {
        level.touches.push_back({std::move(what), engine.Time().RealTime(), point});
    }
};

class StepPlay {
public:
    enum class Progress { Playing, Done, Failed };

    virtual ~StepPlay() = default;

    // Looks at what the last frame left and pushes the input for the next frame.
    virtual Progress Act(BotContext& bot) = 0;
    // What the play is waiting for, for a message when the bot gives up on it.
    virtual std::string_view Waiting() const = 0;
    // The play passes its step with the debug key: a goal the bot missed.
    virtual bool Keyed() const { return false; }

    // Why the play failed, once Act returned Failed.
    const std::string& Failure() const { return m_failure; }

protected:
    StepPlay() = default;
    StepPlay(const StepPlay&) = default;
    StepPlay& operator=(const StepPlay&) = default;

    Progress Fail(std::string reason) {
        m_failure = std::move(reason);
        return Progress::Failed;
    }

private:
    std::string m_failure;
};

} // namespace tuft::autoplay
