// GameManager: owns the game state and the index of the level's current step, and announces
// every change through six static events that the step manager, the screens, the progress display
// and the camera rig listen to. Its creation starts the level; passing the last step completes it
// (stored level + 1, GameComplete, the win framing, a success haptic, the completion report).
//
// The events live per engine (EngineLocal) for the whole run, outliving the manager and its scene,
// and each is created holding one empty handler, so raising one never finds it empty.
// Relies on MonoSingleton (foundation), the progress store, the camera rig, the haptics manager
// and the analytics facade; the item scrollers, the piece spawner and the mowing scripts are only
// referenced, through their roles (level_roles.h).
#pragma once

#include "foundation/mono_singleton.h"
#include "gameflow/game_states.h"
#include "gameflow/level_roles.h"
#include "platform/events/event.h"
#include "platform/media/material.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/node_script.h"

#include <span>

namespace gameflow {

class StepManager;

class GameManager : public VexmorLibrary::Core::MonoSingleton<GameManager> {
    TUFT_SCRIPT(GameManager)
public:
    using GameEvent = platform::Event<void()>;

    static constexpr int kTargetFrameRate = 60;

    // --- static events -------------------------------------------------------------------------
    // Raised after GameState changes value.
    static GameEvent& OnGameStateChange() { return *s_OnGameStateChange; }
    // Listened to by the camera rig's level zoom; the level flow does not raise it.
    static GameEvent& OnLevelLoaded() { return *s_OnLevelLoaded; }
    static GameEvent& OnLevelComplete() { return *s_OnLevelComplete; }
    static GameEvent& OnLevelFailed() { return *s_OnLevelFailed; }
    static GameEvent& OnLevelStarted() { return *s_OnLevelStarted; }
    // Raised by both forms of UpdateStep.
    static GameEvent& OnStepUpdate() { return *s_OnStepUpdate; }

    // --- fields --------------------------------------------------------------------------------
    GameStates m_GameState = GameStates::Idle;
    // Index of the level's current step.
    int Step = 0;
    // Shared materials the item scrollers recolour (Step1Material and Step2Material, in step 0)
    // and retexture (Step4Material, in step 3).
    platform::Handle<platform::Material> Step1Material;
    platform::Handle<platform::Material> Step2Material;
    platform::Handle<platform::Material> Step4Material;
    // The scroller of pieces dropped onto the creature.
    platform::Handle<ItemRow> ObjectSpawner;
    platform::Handle<ItemRow> MouthSelector;
    platform::Handle<ItemRow> EyesSelector;
    platform::Handle<ItemRow> ColorSelector;
    // The level's step manager; its node is the level.
    platform::Handle<StepManager> CurrentLevel;
    platform::Handle<DecorationSpawner> m_ObjectSpawner;
    // The mowing manager registers itself on it.
    platform::Handle<MowingDisplay> MowingUI;
    platform::Handle<MowingToolRole> MowingTool;

    // --- state ---------------------------------------------------------------------------------
    GameStates GameState() const { return m_GameState; }
    // Writing the current value does nothing; a new value is stored, then OnGameStateChange
    // raised.
    void SetGameState(GameStates state);

    // The item index selected in each row. Read through the scrollers' selected items, so a
    // missing scroller or a row with nothing selected fails with the engine's missing-reference
    // error.
    int SelectedEye() const;
    int SelectedMouth() const;
    int SelectedColor() const;

    // --- level flow ----------------------------------------------------------------------------
    // Chooses and applies the level data, activates the level node, shows step 0, sets Playing,
    // frames Start, raises OnLevelStarted and reports the start. A missing level entry stops it
    // at the first step, with the engine's missing-key error in the log.
    void StartLevel();
    // Once per start: stored level + 1, GameComplete, camera WinLevel, "LevelComplete",
    // OnLevelComplete, success haptic, completion report. Later calls change nothing.
    void LevelCompleted();
    // GameOver, camera FailLevel, OnLevelFailed, failure haptic; no report.
    void LevelFailed();
    // Reloads the current scene, which starts the level the stored level number now selects.
    void RestartLevel();
    // Does nothing.
    void LoadLevel();
    // Step = i_Step, then OnStepUpdate.
    void UpdateStep(int i_Step);
    // Step + 1, then OnStepUpdate.
    void UpdateStep();

    // Whether the level started last has completed (reset by each start).
    bool IsLevelCompleted() const { return m_LevelCompleted; }

    // "UpdateStep" (advance by one) may be called by name after a delay.
    std::span<const platform::InvokableMethod> InvokableMethods() const override;

    void VisitFields(platform::FieldVisitor& visitor) override;

protected:
    // 60 frames per second, then StartLevel().
    void Init() override;

private:
    static GameEvent MakeEvent() { return GameEvent(platform::WithEmptyHandler); }

    static inline platform::EngineLocal<GameEvent> s_OnGameStateChange{&MakeEvent};
    static inline platform::EngineLocal<GameEvent> s_OnLevelLoaded{&MakeEvent};
    static inline platform::EngineLocal<GameEvent> s_OnLevelComplete{&MakeEvent};
    static inline platform::EngineLocal<GameEvent> s_OnLevelFailed{&MakeEvent};
    static inline platform::EngineLocal<GameEvent> s_OnLevelStarted{&MakeEvent};
    static inline platform::EngineLocal<GameEvent> s_OnStepUpdate{&MakeEvent};

    // Set by the completion of the level started last, so that further updates past the last
    // step neither advance the stored level again nor report a second finish.
    bool m_LevelCompleted = false;
};

} // namespace gameflow
