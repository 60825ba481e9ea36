// Choosing the level data, showing the level's steps one at a time, and the debug key.
#include "gameflow/step_manager.h"

#include "gameflow/game_manager.h"
#include "gameflow/storage_manager.h"
#include "gameflow/word_levels.h"
#include "platform/core/errors.h"
#include "platform/input/keys.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/tweens.h"

#include <limits>
#include <string>

namespace gameflow {

MeshLevel& StepManager::CurrentLevelData() {
    if (m_CurrentLevelKey < 0) {
        throw platform::MissingReferenceError("no level data has been chosen yet");
    }
    return m_LevelsMesh.At(m_CurrentLevelKey);
}

bool StepManager::HasCurrentLevelData() const {
    return m_CurrentLevelKey >= 0 && m_LevelsMesh.ContainsKey(m_CurrentLevelKey);
}

std::vector<int>& StepManager::VerticesToModifyIndex() {
    return CurrentLevelData().m_VerticesToModifyIndex;
}

int StepManager::Step() const {
    return GameManager::Instance()->Step;
}

void StepManager::GenerateMesh() {
    // A word in play brings its own level under its own progress: the table is set aside for it
    // (the scene is read again for the next level) and the stored level is left alone.
    WordLevels& word = WordLevels::Current();
    const bool wordInPlay = word.InPlay();
    const int level = wordInPlay ? word.Level() : StorageManager::Instance()->CurrentLevel();
    if (wordInPlay) {
        m_LevelsMesh.Clear();
        m_LevelsMesh.Add(level, word.LevelAt(level));
    }
    const int count = static_cast<int>(m_LevelsMesh.Count());
    // An empty table has no level to choose; the remainder by zero is never taken.
    if (count == 0) {
        throw platform::MissingKeyError("the level table is empty: no entry for stored level " +
                                        std::to_string(level));
    }
    // The remainder is taken non-negative, so that a negative stored level (written by hand, or
    // by an older game) still picks an entry and the player is not stuck before the first step.
    const int key = wordInPlay ? level : ((level % count) + count) % count;
    if (!wordInPlay && level < 0) {
        GetEngine().Prefs().WarnOnce(
            StorageManager::kCurrentLevelKey,
            "StepManager: the saved " + std::string(StorageManager::kCurrentLevelKey) + " " +
                std::to_string(level) + " is negative; it plays the level of key " +
                std::to_string(key) + ", and completing it goes on from there");
    }
    MeshLevel& data = m_LevelsMesh.At(key);
    m_CurrentLevelKey = key;

    m_OutlineSprite->SetSprite(data.OutlineLetter);
    m_ReferenceImage->SetSprite(data.ReferenceImage);
    // Shared: the table's meshes stay as authored; whoever reshapes the surface takes the holder's
    // own instance, so a level played again in the same run starts from its authored shape.
    for (const auto& holder : m_GrassRenderer) {
        holder->SetSharedMesh(data.Grass);
    }
    for (const auto& holder : m_GrassAndPushRenderer) {
        holder->SetSharedMesh(data.GrassAndPushed);
    }
    // The next level's letter is read ahead, so that its level starts without waiting for it.
    if (const int next = (key + 1) % count; m_LevelsMesh.ContainsKey(next)) {
        const MeshLevel& coming = m_LevelsMesh.At(next);
        for (const platform::Mesh* mesh : {coming.Grass.Get(), coming.GrassAndPushed.Get()}) {
            if (mesh != nullptr) {
                mesh->Prefetch();
            }
        }
    }
}

int StepManager::LevelAfterThis() const {
    const int level = StorageManager::Instance()->CurrentLevel();
    if (level >= 0 && level < std::numeric_limits<int>::max()) {
        return level + 1;
    }
    // A count that cannot go up by one (negative, or at the largest int) goes on from the entry
    // just played, so that the levels still come in their order.
    return m_CurrentLevelKey + 1;
}

void StepManager::StepUpdated() {
    m_StepsVFX->Stop();
    const int step = Step();
    const int count = static_cast<int>(m_Steps.size());
    if (step >= count) {
        GameManager::Instance()->LevelCompleted();
        return;
    }
    if (step < 0) {
        throw platform::IndexOutOfRangeError("step " + std::to_string(step) +
                                             " is outside the level's " + std::to_string(count) +
                                             " steps");
    }
    const platform::Vec3 punch{kStepPunch, kStepPunch, kStepPunch};
    for (const auto& levelStep : m_Steps) {
        platform::Tweens::PunchScale(levelStep->Node(), punch, kStepPunchDuration,
                                     kStepPunchVibrato, kStepPunchElasticity);
        levelStep->DisactivateStep();
    }
    m_Steps[static_cast<std::size_t>(step)]->ActivateStep();
}

bool StepManager::CheckCorrectSelection() {
    const GameManager& game = *GameManager::Instance();
    const MeshLevel& level = CurrentLevelData();
    return game.SelectedColor() == level.CorrectColor && game.SelectedEye() == level.CorrectEye &&
           game.SelectedMouth() == level.CorrectMouth;
}

void StepManager::UpdateStepWithDelay() {
    PlayVFX();
    CallLater("NextStep", kNextStepDelay);
}

void StepManager::PlayVFX() {
    m_StepsVFX->Stop();
    m_StepsVFX->Play();
}

void StepManager::NextStep() {
    GameManager::Instance()->UpdateStep();
}

void StepManager::OnEnabled() {
    // Removed first so that enabling the level again does not show each step twice.
    GameManager::OnStepUpdate().Remove<&StepManager::StepUpdated>(this);
    GameManager::OnStepUpdate().Add<&StepManager::StepUpdated>(this);
    StepUpdated();
}

void StepManager::OnDestroyed() {
    GameManager::OnStepUpdate().Remove<&StepManager::StepUpdated>(this);
}

void StepManager::OnFrame() {
    if (GetEngine().InputNow().KeyDownThisFrame(platform::Key::X)) {
        PlayVFX();
        CallLater("NextStep", kDebugNextStepDelay);
    }
}

std::span<const platform::InvokableMethod> StepManager::InvokableMethods() const {
    static constexpr platform::InvokableMethod methods[] = {
        platform::Invokable<&StepManager::NextStep>("NextStep")};
    return methods;
}

void StepManager::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Steps", m_Steps);
    platform::Field(visitor, "m_StepsVFX", m_StepsVFX);
    platform::Field(visitor, "m_LevelsMesh", m_LevelsMesh);
    platform::Field(visitor, "m_GrassRenderer", m_GrassRenderer);
    platform::Field(visitor, "m_GrassAndPushRenderer", m_GrassAndPushRenderer);
    platform::Field(visitor, "m_OutlineSprite", m_OutlineSprite);
    platform::Field(visitor, "m_ReferenceImage", m_ReferenceImage);
}

} // namespace gameflow
