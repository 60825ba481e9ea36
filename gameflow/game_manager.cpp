// The level flow: starting a level, passing its steps, completing or failing it.
#include "gameflow/game_manager.h"

#include "analytics/vexmor_analytics.h"
#include "gameflow/camera_manager.h"
#include "gameflow/haptic_manager.h"
#include "gameflow/step_manager.h"
#include "gameflow/storage_manager.h"
#include "gameflow/word_levels.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

namespace gameflow {

void GameManager::SetGameState(GameStates state) {
    if (state == m_GameState) {
        return;
    }
    m_GameState = state;
    OnGameStateChange().Raise();
}

int GameManager::SelectedEye() const {
    return EyesSelector->SelectedItemIndex();
}

int GameManager::SelectedMouth() const {
    return MouthSelector->SelectedItemIndex();
}

int GameManager::SelectedColor() const {
    return ColorSelector->SelectedItemIndex();
}

void GameManager::Init() {
    GetEngine().Time().SetTargetFrameRate(kTargetFrameRate);
    StartLevel();
}

void GameManager::StartLevel() {
    m_LevelCompleted = false;
    // Throws the engine's missing-key error for a level the table does not hold, which stops the
    // start here: the level node stays inactive and the state Idle.
    CurrentLevel->GenerateMesh();
    CurrentLevel->Node().SetActive(true);
    UpdateStep(0);
    SetGameState(GameStates::Playing);
    CameraManager::Instance()->SetCameraState(CameraStates::Start);
    OnLevelStarted().Raise();
    analytics::VexmorAnalytics::OnLevelStart();
}

void GameManager::LevelCompleted() {
    // A level completes once per start: a further update past the last step (the debug key, a
    // second delayed call) would otherwise advance the stored level again and skip a level.
    if (m_LevelCompleted) {
        return;
    }
    m_LevelCompleted = true;
    // A word's level advances the word, never the player's place in the table.
    if (WordLevels& word = WordLevels::Current(); word.InPlay()) {
        word.CompleteLevel();
    } else {
        const platform::Handle<StorageManager> storage = StorageManager::Instance();
        storage->SetCurrentLevel(CurrentLevel->LevelAfterThis());
    }
    SetGameState(GameStates::GameComplete);
    CameraManager::Instance()->SetCameraState(CameraStates::WinLevel);
    platform::Log::Info("LevelComplete");
    OnLevelComplete().Raise();
    HapticManager::Haptic(HapticKind::Success);
    analytics::VexmorAnalytics::OnLevelComplete(true);
}

void GameManager::LevelFailed() {
    SetGameState(GameStates::GameOver);
    CameraManager::Instance()->SetCameraState(CameraStates::FailLevel);
    OnLevelFailed().Raise();
    HapticManager::Haptic(HapticKind::Failure);
}

void GameManager::RestartLevel() {
    GetEngine().LoadScene(Node().GetScene().BuildIndex());
}

void GameManager::LoadLevel() {}

void GameManager::UpdateStep(int i_Step) {
    Step = i_Step;
    OnStepUpdate().Raise();
}

void GameManager::UpdateStep() {
    Step += 1;
    OnStepUpdate().Raise();
}

std::span<const platform::InvokableMethod> GameManager::InvokableMethods() const {
    static constexpr platform::InvokableMethod methods[] = {
        platform::Invokable<static_cast<void (GameManager::*)()>(&GameManager::UpdateStep)>(
            "UpdateStep")};
    return methods;
}

void GameManager::VisitFields(platform::FieldVisitor& visitor) {
    MonoSingleton::VisitFields(visitor);
    platform::Field(visitor, "m_GameState", m_GameState);
    platform::Field(visitor, "Step", Step);
    platform::Field(visitor, "Step1Material", Step1Material);
    platform::Field(visitor, "Step2Material", Step2Material);
    platform::Field(visitor, "Step4Material", Step4Material);
    platform::Field(visitor, "ObjectSpawner", ObjectSpawner);
    platform::Field(visitor, "MouthSelector", MouthSelector);
    platform::Field(visitor, "EyesSelector", EyesSelector);
    platform::Field(visitor, "ColorSelector", ColorSelector);
    platform::Field(visitor, "CurrentLevel", CurrentLevel);
    platform::Field(visitor, "m_ObjectSpawner", m_ObjectSpawner);
    platform::Field(visitor, "MowingUI", MowingUI);
    platform::Field(visitor, "MowingTool", MowingTool);
}

} // namespace gameflow
