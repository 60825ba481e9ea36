// The autoplay bot: plays the game the way a player does, by producing input only.
//
// Before each frame it looks at what the last frame left on screen and pushes the pointer (and,
// for a step it cannot play by touch yet, key) events for the next frame. It never calls a game
// script: everything it changes goes through the same input path as a mouse, a finger or a
// timeline. What it may read: the level's correct choices from its level data, where UI items and
// the creature are on screen, and the state of the level flow and the tools.
//
// Per level: it waits for the level to start, then plays the step the level shows with the plays
// the level plan gives it (level_plan.h: the colour and the felting, the trim, the eyes and their
// validate button, the mouth and its validate button, the pieces dragged onto the creature), each
// step's plays in order, then waits for the step to advance. Once the level is complete it waits
// for the win screen and, when more levels are wanted, taps its button for the next.
#pragma once

#include "app/autoplay/autoplay_listener.h"
#include "app/autoplay/element_tap.h"
#include "app/autoplay/finger.h"
#include "app/autoplay/level_outcome.h"
#include "app/autoplay/level_plan.h"
#include "platform/core/engine_object.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gameflow {
class GameManager;
}

namespace tuft::autoplay {

class AutoplayBot {
public:
    // Seconds of game time after a tap on the win screen's button before tapping again.
    static constexpr double kTapRetrySeconds = 1.0;
    // Game time a step may take to advance once the bot has played it (the longest the game
    // takes is the two seconds after the last piece is dropped).
    static constexpr double kMaxAdvanceSeconds = 5.0;
    // Game time the win screen may take to come up after the level completed.
    static constexpr double kMaxWinScreenSeconds = 5.0;

    // Plays `levels` levels, from whatever level the game starts. `listener` may be null.
    AutoplayBot(platform::Engine& engine, platform::ScriptedSource& input, int levels,
                AutoplayListener* listener);

    // Looks at the state the last frame left and pushes the input for the next frame. Call it
    // once before every frame.
    void Act();

    // Every wanted level was played, or one failed.
    bool Done() const { return m_phase == Phase::Done; }
    // The levels played so far; the last one is the current one while it is being played.
    const std::vector<LevelOutcome>& Levels() const { return m_levels; }
    // Game time since the current level started; 0 while none has.
    double LevelSeconds() const;
    // What the bot is waiting for, for a message when it gives up.
    std::string Waiting() const;
    // Ends the current level as failed with `reason` (or the run, when none has started).
    void GiveUp(const std::string& reason);

private:
    enum class Phase { WaitingForLevel, Playing, WaitingForWinScreen, WaitingForReload, Done };

    void WaitForLevel();
    void Play();
    // Begins playing the step the level shows.
    void StartStep(gameflow::GameManager& game, int step);
    void WaitForWinScreen();
    // The level is over (completed or failed): tell the listener, stop counting its frames.
    void EndLevel();
    void Fail(const std::string& reason);
    // Notes the winning node once it shows.
    void LookForWinning(gameflow::GameManager& game);
    // "step 2 (Eyes)".
    std::string StepLabel() const;
    LevelOutcome& Current() { return m_levels.back(); }
    StepRecord& CurrentStep() { return Current().steps.back(); }

    platform::Engine& m_engine;
    Finger m_finger;
    int m_levelsWanted;
    AutoplayListener* m_listener;

    Phase m_phase = Phase::WaitingForLevel;
    // Between a level's start and its end: its frames and seconds count.
    bool m_inLevel = false;
    std::vector<LevelOutcome> m_levels;
    double m_levelStart = 0.0;
    long m_levelStartFrame = 0;
    long m_frames = 0;

    // The level being played, or the last one played: a handle reads as none once its scene is
    // gone, which is how the next level's scene is told apart from a finished one.
    platform::Handle<gameflow::GameManager> m_game;

    // The step being played: its plays, the one running, and when the last one finished.
    int m_step = -1;
    StepPlays m_plays;
    std::size_t m_playIndex = 0;
    double m_playedAt = 0.0;

    double m_completedAt = 0.0;
    ElementTap m_nextTap;
    double m_tappedAt = 0.0;
};

} // namespace tuft::autoplay
