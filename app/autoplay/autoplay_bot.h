// The autoplay bot: plays the game the way a player does, by producing input only.
//
// Before each frame it looks at what the last frame left on screen (where the camera shows the
// felting pad, which parts of the letter are shaped, the step the level is in, the win screen's
// button) and pushes the pointer and key events for the next frame. It never calls a game script:
// everything it changes goes through the same input path as a mouse, a finger or a timeline.
//
// Per level: it waits for the level to start and the camera to come to rest, presses on the pad and
// sweeps the letter band by band, keeps sweeping where the letter is not yet shaped until the felt
// step's progress reaches 1, holds the pointer down and sweeps the trimming tool over the creature
// row by row until the trim step advances, then passes the steps it cannot play yet (eyes, mouth,
// decorate) with the debug key X, one press per step, and, when more levels are wanted, clicks the
// win screen's button for the next. Relies on the input, camera, UI and scene modules, and reads
// the level flow's and the felting script's state.
#pragma once

#include "app/autoplay/autoplay_listener.h"
#include "app/autoplay/felt_sweep.h"
#include "app/autoplay/level_outcome.h"
#include "app/autoplay/trim_sweep.h"
#include "platform/core/engine_object.h"
#include "platform/input/scripted_source.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/scene/engine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crafting {
class Deformat;
}
namespace gameflow {
class GameManager;
}

namespace tuft::autoplay {

class AutoplayBot {
public:
    // Pointer glide speed over the surface, in its local units per second of game time.
    static constexpr float kGlideSpeed = 3.0f;
    // Frames the pointer rests on one point before the bot gives up shaping it.
    static constexpr int kMaxRestFrames = 240;
    // Full sweeps of the letter before the bot gives up on the felt step.
    static constexpr int kMaxSweeps = 3;
    // Seconds of game time after a click on the win screen's button before clicking again.
    static constexpr double kClickRetrySeconds = 1.0;
    // Like a player, the bot waits for the camera's opening framing to come to rest before it
    // touches the pad, but no longer than this.
    static constexpr double kMaxSettleSeconds = 3.0;
    // At rest: for this many looks in a row the camera moved less than kRestDistance. Not one
    // look, because the rig follows its target in fixed physics steps, which some frames lack.
    static constexpr int kRestLooks = 10;
    static constexpr float kRestDistance = 1e-4f;
    // Trimming: the tool's glide speed in world units per second (well above what the tool
    // counts as standing still), rows at this share of the tool's reach apart, and full passes
    // over the creature before the bot gives up.
    static constexpr float kTrimSpeed = 4.0f;
    static constexpr float kTrimRowShare = 1.4f;
    static constexpr int kMaxTrimPasses = 4;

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
    std::string_view Waiting() const;
    // Ends the current level as failed with `reason` (or the run, when none has started).
    void GiveUp(const std::string& reason);

private:
    enum class Phase {
        WaitingForLevel,
        Felting,
        WaitingForFeltAdvance,
        Trimming,
        PressingKey,
        ReleasingKey,
        WaitingForKeyedAdvance,
        WaitingForNextButton,
        ReleasingNextButton,
        WaitingForReload,
        Done
    };

    void WaitForLevel();
    void Felt();
    void WaitForFeltAdvance();
    // The trim step: the pointer held and swept over the grass until the step advances.
    void Trim();
    void PassStepWithKey();
    void ClickNextButton();
    // Level complete: record it, then wait for the next or stop.
    void FinishLevel();
    void Fail(const std::string& reason);

    // The main camera has been at rest for kRestLooks looks.
    bool CameraAtRest();
    // Screen pixels of a point of the pad in its local XY.
    std::optional<platform::Vec2> ScreenPointOf(platform::Vec2 local) const;
    LevelOutcome& Current() { return m_levels.back(); }

    platform::Engine& m_engine;
    platform::ScriptedSource& m_input;
    int m_levelsWanted;
    AutoplayListener* m_listener;

    Phase m_phase = Phase::WaitingForLevel;
    // Between a level's start and its completion or failure: its frames and seconds count.
    bool m_inLevel = false;
    std::vector<LevelOutcome> m_levels;
    double m_levelStart = 0.0;
    long m_levelStartFrame = 0;
    long m_frames = 0;

    // The level being played, or the last one played: a handle reads as none once its scene is
    // gone, which is how the next level's scene is told apart from a finished one.
    platform::Handle<gameflow::GameManager> m_game;
    platform::Handle<crafting::Deformat> m_felt;

    FeltSweep m_sweep;
    int m_sweeps = 0;
    int m_fixedAtSweepStart = 0;
    std::optional<std::size_t> m_target;
    int m_restFrames = 0;
    bool m_pointerDown = false;
    bool m_cameraSeen = false;
    int m_cameraStillLooks = 0;
    platform::Vec3 m_cameraPosition;
    platform::Quat m_cameraRotation;
    platform::Vec2 m_pointerLocal;
    float m_reportedRatio = -1.0f;

    TrimSweep m_trimSweep;
    int m_trimStep = -1;

    int m_keyedStep = -1;
    double m_clickedAt = 0.0;
    platform::Vec2 m_clickPoint;
};

} // namespace tuft::autoplay
