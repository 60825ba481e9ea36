/*
 * Plays whole levels by feeding scripted pointer and key input to the engine, one frame per call
 * of Act(). Each call runs the handler of the current phase: wait for a level, felt the letter by
 * gliding over unshaped points, sweep the trim tool where there is one, pass the remaining steps
 * with a debug key, then click the win screen's button and wait for the next scene. The handlers
 * share m_phase, the pointer state and the record behind Current(), which exists only once a level
 * has been added. Fail() ends the whole run, not just the level.
 */
#include "app/autoplay/autoplay_bot.h"

#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_tool.h"
#include "crafting/deformat.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "gameflow/restart_level_button.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "gameflow/storage_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/keys.h"
#include "platform/mesh/mesh.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tuft::autoplay {

namespace {

// "a_start" -> "A": the baker names a letter's start surface after its glyph.
std::string LabelOf(gameflow::StepManager& level) {
    const gameflow::MeshLevel& data = level.CurrentLevelData();
    std::string name = data.Grass ? data.Grass->Name() : std::string();
    constexpr std::string_view kSuffix = "_start";
    // The size test is strict, so a surface named just "_start" keeps its name and does not end up
    // empty.
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) {
        name.resize(name.size() - kSuffix.size());
    }
    // Only one-character names are raised: "a_start" gives "A", but "fox_start" gives "fox".
    if (name.size() == 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name.empty() ? "level " + std::to_string(level.CurrentLevelKey()) : name;
}

std::string StepName(gameflow::GameManager& game, int step) {
    gameflow::StepManager* level = game.CurrentLevel.Get();
    // The number may lie outside the list, or its handle may be empty. Both cases fall through to
    // "step 3" and the like, so the record gets a name in any case.
    if (level != nullptr && step >= 0 && static_cast<std::size_t>(step) < level->m_Steps.size()) {
        if (const gameflow::Step* s = level->m_Steps[static_cast<std::size_t>(step)].Get()) {
            return s->Node().Name();
        }
    }
    return "step " + std::to_string(step);
}

} // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, platform::ScriptedSource& input, int levels,
                         AutoplayListener* listener)
    : m_engine(engine), m_input(input), m_levelsWanted(levels), m_listener(listener) {
    // With no levels wanted the bot is finished before its first Act() and sends no input.
    if (m_levelsWanted <= 0) {
        m_phase = Phase::Done;
    }
}

double AutoplayBot::LevelSeconds() const {
    // m_levelStart means something only once a level has been recorded. The result goes on growing
    // after a level ends, which is why FinishLevel() stores it in the record.
    if (m_levels.empty()) {
        return 0.0;
    }
    return m_engine.Time().GameTime() - m_levelStart;
}

std::string_view AutoplayBot::Waiting() const {
    // Phases that form one action share a phrase, so a key's press, its release and the wait after
    // it read the same.
    switch (m_phase) {
    case Phase::WaitingForLevel:
        return "the level to start";
    case Phase::Felting:
        return "the felt step's progress to reach 1";
    case Phase::WaitingForFeltAdvance:
        return "the felt step to advance";
    case Phase::Trimming:
        return "the trim step to advance under the swept tool";
    case Phase::PressingKey:
    case Phase::ReleasingKey:
    case Phase::WaitingForKeyedAdvance:
        return "a step to advance after the debug key";
    case Phase::WaitingForNextButton:
    case Phase::ReleasingNextButton:
    case Phase::WaitingForReload:
        return "the next level after the win screen";
    case Phase::Done:
        break;
    }
    return "nothing";
}

void AutoplayBot::Act() {
    ++m_frames;
    switch (m_phase) {
    case Phase::WaitingForLevel:
    case Phase::WaitingForReload:
        WaitForLevel();
        break;
    case Phase::Felting:
        Felt();
        break;
    case Phase::WaitingForFeltAdvance:
        WaitForFeltAdvance();
        break;
    case Phase::Trimming:
        Trim();
        break;
    case Phase::PressingKey:
    case Phase::ReleasingKey:
    case Phase::WaitingForKeyedAdvance:
        PassStepWithKey();
        break;
    case Phase::WaitingForNextButton:
    case Phase::ReleasingNextButton:
        ClickNextButton();
        break;
    case Phase::Done:
        return;
    }
    // The handler may have ended the level in this very call. The record then keeps the numbers
    // last written to it, by FinishLevel() or by an earlier frame.
    if (m_inLevel) {
        Current().frames = m_frames - m_levelStartFrame;
        Current().gameSeconds = LevelSeconds();
    }
}

void AutoplayBot::WaitForLevel() {
    if (m_phase == Phase::WaitingForReload &&
        m_engine.Time().GameTime() - m_clickedAt >= kClickRetrySeconds && m_game) {
        // The click did not take: the old scene is still there, so try the button again.
        m_phase = Phase::WaitingForNextButton;
        return;
    }
    // While the old scene is still up the search can find the finished level's manager; comparing
    // it with m_game keeps the bot from starting the same level twice. The level data is required
    // because LabelOf() reads it.
    gameflow::GameManager* game = m_engine.FindScript<gameflow::GameManager>();
    if (game == nullptr || game == m_game.Get() ||
        game->GameState() != gameflow::GameStates::Playing || game->IsLevelCompleted() ||
        !game->CurrentLevel || !game->CurrentLevel->HasCurrentLevelData()) {
        return;
    }
    m_game = game;
    // The felt script belongs to the previous scene, so Felt() has to look it up afresh.
    m_felt = nullptr;
    m_levels.emplace_back();
    // The stored number, not the table key it selects: level 27 is the second letter again.
    Current().storedLevel = m_engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, 0);
    Current().label = LabelOf(*game->CurrentLevel);
    m_levelStart = m_engine.Time().GameTime();
    // This frame's look counts as the level's first frame.
    m_levelStartFrame = m_frames - 1;
    m_sweeps = 0;
    m_target.reset();
    m_restFrames = 0;
    // Unlike any progress from 0 up, -1 differs from the first reading, so even a first ratio of 0
    // reaches the listener.
    m_reportedRatio = -1.0f;
    m_keyedStep = -1;
    // Without this reset, still looks counted in the last scene could pass the new camera as
    // settled.
    m_cameraSeen = false;
    m_cameraStillLooks = 0;
    m_phase = Phase::Felting;
    m_inLevel = true;
    if (m_listener != nullptr) {
        m_listener->LevelStarted(Current());
    }
    Felt();
}

// Compares the camera's pose with that of the previous call and counts still looks in a row; one
// movement sets the count back to 0. The first call can only store the pose. It has to be called
// on each frame of the wait for the count to mean anything.
bool AutoplayBot::CameraAtRest() {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const platform::Vec3 position = camera->Node().Position();
    const platform::Quat rotation = camera->Node().Rotation();
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // tested: near 1 means an unchanged view.
    const bool still = m_cameraSeen && (position - m_cameraPosition).Magnitude() < kRestDistance &&
                       std::abs(platform::Quat::Dot(rotation, m_cameraRotation)) > 1.0f - 1e-6f;
    m_cameraStillLooks = still ? m_cameraStillLooks + 1 : 0;
    m_cameraSeen = true;
    m_cameraPosition = position;
    m_cameraRotation = rotation;
    return m_cameraStillLooks >= kRestLooks;
}

// Takes a point on the felt's local z = 0 plane through world space to the screen. Gives none
// without a camera or a felt script, and callers then leave the pointer alone for that frame.
std::optional<platform::Vec2> AutoplayBot::ScreenPointOf(platform::Vec2 local) const {
    const platform::Camera* camera = platform::Camera::Main();
    const crafting::Deformat* felt = m_felt.Get();
    if (camera == nullptr || felt == nullptr) {
        return std::nullopt;
    }
    const platform::Vec3 world =
        felt->Node().TransformPoint(platform::Vec3(local.x, local.y, 0.0f));
    const platform::Vec3 screen = camera->WorldToScreenPoint(world);
    // A depth of 0 or less is not in front of the camera. Written as a negated test, it also turns
    // away NaN.
    if (!(screen.z > 0.0f)) {
        return std::nullopt;
    }
    return platform::Vec2(screen.x, screen.y);
}

// One frame of felting: check that the step still runs, finish if the letter is shaped, choose the
// next unshaped point, then press or glide towards it. The plain early returns are waits; the
// phase stays the same and the next Act() tries again.
void AutoplayBot::Felt() {
    gameflow::GameManager* game = m_game.Get();
    if (game == nullptr) {
        Fail("the level's scene went away during the felt step");
        return;
    }
    if (game->Step != 0) {
        // The step moved on without the progress reaching 1 (the debug key, or content that
        // advances by itself): nothing left to felt.
        Fail("the felt step advanced before its progress reached 1");
        return;
    }
    if (!m_felt) {
        m_felt = m_engine.FindScript<crafting::Deformat>();
        if (!m_felt) {
            return;
        }
    }
    crafting::Deformat& felt = *m_felt;
    // The script sets itself up before its first frame; until then there is nothing to shape.
    if (felt.m_FixedVertices.empty()) {
        return;
    }
    if (felt.ratio != m_reportedRatio) {
        m_reportedRatio = felt.ratio;
        if (m_listener != nullptr) {
            m_listener->FeltProgress(Current(), std::min(felt.ratio, 1.0f));
        }
    }
    if (felt.ratio >= 1.0f) {
        // The pointer is lifted before the phase changes, so that the trim step or the button
        // click begins with a press of its own.
        if (m_pointerDown) {
            m_input.ReleasePointer();
            m_pointerDown = false;
        }
        Current().feltSeconds = LevelSeconds();
        Current().toolHidden = felt.m_Tool && !felt.m_Tool->ActiveSelf();
        m_phase = Phase::WaitingForFeltAdvance;
        return;
    }

    if (m_sweeps == 0) {
        m_sweep.Plan(felt.displacedVertices, felt.VerticesToModifyIndex(), std::sqrt(felt.range));
        m_sweeps = 1;
        m_fixedAtSweepStart = felt.x;
    }
    // The felt's current list of fixed vertices is passed in on each frame, so points shaped on
    // the way to another one need no visit.
    std::optional<std::size_t> next = m_sweep.NextUnfixed(felt.m_FixedVertices);
    if (!next) {
        // A whole sweep is behind and the letter is still not shaped: sweep again over what
        // is left, unless the last sweep shaped nothing at all.
        if (m_sweeps >= kMaxSweeps || felt.x == m_fixedAtSweepStart) {
            Fail("the felt step's progress stopped at " + std::to_string(felt.ratio) + " after " +
                 std::to_string(m_sweeps) + " sweeps");
            return;
        }
        m_sweep.Plan(felt.displacedVertices, felt.VerticesToModifyIndex(), std::sqrt(felt.range));
        ++m_sweeps;
        m_fixedAtSweepStart = felt.x;
        next = m_sweep.NextUnfixed(felt.m_FixedVertices);
        // Even the new plan offers no point, so this frame does nothing. The next one comes back
        // to the sweep limits above, which end the run if this goes on.
        if (!next) {
            return;
        }
    }
    // Rest frames are counted against a single target, so a new one starts from 0.
    if (next != m_target) {
        m_target = next;
        m_restFrames = 0;
    }
    const platform::Vec2 target = m_sweep.PointOf(*next);
    if (!m_pointerDown) {
        // Only before the first press: the pointer stays down until the letter is shaped.
        if (!CameraAtRest() && LevelSeconds() < kMaxSettleSeconds) {
            return;
        }
        const std::optional<platform::Vec2> screen = ScreenPointOf(target);
        if (!screen) {
            return;
        }
        m_pointerLocal = target;
        m_input.PressPointer(screen->x, screen->y);
        m_pointerDown = true;
        return;
    }

    // The floor keeps the pointer moving when a frame reports no time: a delta of 0 is treated as
    // 1/240 s.
    const float dt = std::max(m_engine.Time().DeltaTime(), 1.0f / 240.0f);
    const float maxStep = kGlideSpeed * dt;
    const platform::Vec2 toTarget(target.x - m_pointerLocal.x, target.y - m_pointerLocal.y);
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    // Longer distances are cut to one step along the straight line. With the target (3, 4) away
    // and a step of 1, the distance is 5 and the scale 0.2, so the pointer moves by (0.6, 0.8).
    if (distance > maxStep) {
        const float scale = maxStep / distance;
        m_pointerLocal = platform::Vec2(m_pointerLocal.x + toTarget.x * scale,
                                        m_pointerLocal.y + toTarget.y * scale);
    } else {
        m_pointerLocal = target;
        // A point that stays unshaped under a resting pointer is dropped from this sweep, so that
        // it cannot hold up the others. With a limit of 10, the 11th resting frame skips it.
        if (++m_restFrames > kMaxRestFrames) {
            m_sweep.Skip();
            ++Current().skippedPoints;
            m_target.reset();
        }
    }
    // Projected anew even when the pointer rests, because a moving camera changes where the same
    // local point lies on the screen.
    if (const std::optional<platform::Vec2> screen = ScreenPointOf(m_pointerLocal)) {
        m_input.MovePointer(screen->x, screen->y);
    }
}

void AutoplayBot::WaitForFeltAdvance() {
    gameflow::GameManager* game = m_game.Get();
    if (game == nullptr) {
        Fail("the level's scene went away after the felt step");
        return;
    }
    if (game->Step == 0) {
        return;
    }
    // Time between the shaped letter and the step change: shaped at 12 s and advanced at 14 s
    // gives 2 s.
    Current().feltAdvanceDelay = LevelSeconds() - Current().feltSeconds;
    // The presence of a mowing tool decides whether this level is trimmed; without one the rest is
    // passed by key.
    if (m_engine.FindScript<crafting::BF_MowingTool>() != nullptr) {
        m_trimStep = game->Step;
        // A new sweep is unplanned, which makes Trim() lay it out over this level's bounds and
        // start its pass count again.
        m_trimSweep = TrimSweep();
        m_phase = Phase::Trimming;
        Trim();
        return;
    }
    m_phase = Phase::PressingKey;
    PassStepWithKey();
}

// --- trimming ------------------------------------------------------------------------------------

void AutoplayBot::Trim() {
    gameflow::GameManager* game = m_game.Get();
    if (game == nullptr) {
        Fail("the level's scene went away during the trim step");
        return;
    }
    // The step number moving on is the only sign of success used here; the bot does not measure
    // the cut grass itself.
    if (game->Step != m_trimStep) {
        if (m_pointerDown) {
            m_input.ReleasePointer();
            m_pointerDown = false;
        }
        // What is left of the level's time: at 30 s, with 12 s of felting and a 2 s delay,
        // trimming took 16 s.
        Current().trimSeconds = LevelSeconds() - Current().feltSeconds - Current().feltAdvanceDelay;
        m_phase = Phase::PressingKey;
        PassStepWithKey();
        return;
    }
    const crafting::BF_MowingManager* grass = m_engine.FindScript<crafting::BF_MowingManager>();
    const crafting::BF_MowingTool* tool = m_engine.FindScript<crafting::BF_MowingTool>();
    const platform::Camera* camera = platform::Camera::Main();
    // The manager builds its markers when it is enabled; until then there is nothing to mow.
    if (grass == nullptr || tool == nullptr || camera == nullptr || grass->totalMarker == 0) {
        return;
    }
    // Planned once, when the bounds are known. The sweep is flat, with world x and z as its two
    // coordinates, and its last two lengths scale with the tool's own reach.
    if (!m_trimSweep.Planned()) {
        const platform::Vec3 min = grass->grassBounds.Min();
        const platform::Vec3 max = grass->grassBounds.Max();
        const float reach = tool->distanceToFillMarkers;
        m_trimSweep.Plan({min.x, min.z}, {max.x, max.z}, kTrimRowShare * reach, 0.5f * reach);
    }
    if (m_trimSweep.Passes() >= kMaxTrimPasses) {
        Fail("the trim step did not advance after " + std::to_string(kMaxTrimPasses) +
             " sweeps over the creature");
        return;
    }
    const float dt = std::max(m_engine.Time().DeltaTime(), 1.0f / 240.0f);
    // The sweep moves only while the pointer is down, so the first press lands on its starting
    // point and no stretch is passed over untouched.
    const platform::Vec2 at =
        m_pointerDown ? m_trimSweep.Advance(kTrimSpeed * dt) : m_trimSweep.Position();
    // The sweep's y is world z; the height comes from the top of the grass bounds.
    const platform::Vec3 screen =
        camera->WorldToScreenPoint(platform::Vec3(at.x, grass->grassBounds.Max().y, at.y));
    if (!(screen.z > 0.0f)) {
        return;
    }
    if (!m_pointerDown) {
        m_input.PressPointer(screen.x, screen.y);
        m_pointerDown = true;
    } else {
        m_input.MovePointer(screen.x, screen.y);
    }
}

// Each step takes a press, a release on the next call and a wait until the step number changes.
// Completion is tested before the phases, because the last press may end the level without a
// further step to wait for.
void AutoplayBot::PassStepWithKey() {
    gameflow::GameManager* game = m_game.Get();
    if (game == nullptr) {
        Fail("the level's scene went away during its steps");
        return;
    }
    if (game->IsLevelCompleted()) {
        // The level can complete on the frame after the press, while X is still down. Without this
        // release the key would stay held into the next level.
        if (m_phase == Phase::ReleasingKey) {
            m_input.ReleaseKey(platform::Key::X);
        }
        FinishLevel();
        return;
    }
    if (game->GameState() == gameflow::GameStates::GameOver) {
        Fail("the level failed");
        return;
    }
    switch (m_phase) {
    case Phase::PressingKey: {
        m_keyedStep = game->Step;
        const std::string name = StepName(*game, m_keyedStep);
        m_input.PressKey(platform::Key::X);
        Current().keyedSteps.push_back(name);
        if (m_listener != nullptr) {
            m_listener->StepPassedWithKey(Current(), name);
        }
        m_phase = Phase::ReleasingKey;
        break;
    }
    case Phase::ReleasingKey:
        m_input.ReleaseKey(platform::Key::X);
        m_phase = Phase::WaitingForKeyedAdvance;
        break;
    case Phase::WaitingForKeyedAdvance:
        // One press per step: a second one before the step moves would skip the next.
        if (game->Step != m_keyedStep) {
            // The new step gets its press in this same call. PressingKey moves straight on to
            // ReleasingKey, so the call nests only once.
            m_phase = Phase::PressingKey;
            PassStepWithKey();
        }
        break;
    default:
        break;
    }
}

void AutoplayBot::FinishLevel() {
    LevelOutcome& level = Current();
    m_inLevel = false;
    level.completed = true;
    // Act() stops updating the record once m_inLevel is cleared, so the final numbers are written
    // here. The start frame is stored one lower: a level found on frame 10 and finished on frame
    // 12 counts 3 frames.
    level.frames = m_frames - m_levelStartFrame;
    level.gameSeconds = LevelSeconds();
    if (m_listener != nullptr) {
        m_listener->LevelFinished(level);
    }
    // The list already includes this level. With three wanted, the third goes straight to Done and
    // its win screen is not clicked.
    m_phase = static_cast<int>(m_levels.size()) >= m_levelsWanted ? Phase::Done
                                                                  : Phase::WaitingForNextButton;
}

void AutoplayBot::ClickNextButton() {
    // Press and release fall on separate calls, so the button sees the pointer down on one frame
    // and up on a later one. The time of release starts the retry clock that WaitForLevel()
    // checks.
    if (m_phase == Phase::ReleasingNextButton) {
        m_input.ReleasePointer(m_clickPoint.x, m_clickPoint.y);
        m_clickedAt = m_engine.Time().GameTime();
        m_phase = Phase::WaitingForReload;
        return;
    }
    const gameflow::RestartLevelButton* button =
        m_engine.FindScript<gameflow::RestartLevelButton>();
    const platform::RectTransform* rect =
        button != nullptr ? button->Node().GetScript<platform::RectTransform>() : nullptr;
    // No button, or one without a rectangle, means the win screen is not ready; the phase stays
    // and the next call looks again.
    if (rect == nullptr) {
        return;
    }
    const platform::Rect screen = rect->ScreenRect();
    m_clickPoint = screen.Center();
    m_input.PressPointer(m_clickPoint.x, m_clickPoint.y);
    m_phase = Phase::ReleasingNextButton;
}

void AutoplayBot::Fail(const std::string& reason) {
    m_inLevel = false;
    if (m_pointerDown) {
        m_input.ReleasePointer();
        m_pointerDown = false;
    }
    // Without a recorded level there is no record to hold the reason and the listener hears
    // nothing, which is why GiveUp() adds one first.
    if (!m_levels.empty()) {
        Current().failure = reason;
        if (m_listener != nullptr) {
            m_listener->LevelFinished(Current());
        }
    }
    m_phase = Phase::Done;
}

void AutoplayBot::GiveUp(const std::string& reason) {
    if (m_levels.empty()) {
        // Nothing started: record a level that never began, so the reason is not lost.
        m_levels.emplace_back();
    }
    Fail(reason);
}

} // namespace tuft::autoplay
