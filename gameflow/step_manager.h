// StepManager: sits on the level's node. It chooses the level data from the level table by the
// stored level number (mod the table's size) and puts the letter's meshes, outline and reference
// picture in place; it shows the step the game manager's step index selects (all step nodes
// punched in scale, only that step's nodes active) and completes the level once the index passes
// the last step. The debug key X advances the step half a second later.
// Relies on the game manager and its step event, the progress store, the tween layer (punch
// scale), the particle emitter of the step effect, and the engine's delayed named calls.
#pragma once

#include "gameflow/mesh_level.h"
#include "gameflow/mesh_level_dict.h"
#include "gameflow/step.h"
#include "platform/core/engine_object.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite_renderer.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/node_script.h"
#include "platform/ui/image.h"

#include <span>
#include <vector>

namespace gameflow {

class StepManager : public platform::NodeScript {
    TUFT_SCRIPT(StepManager)
public:
    static constexpr float kNextStepDelay = 2.0f;      // after the last piece is dropped
    static constexpr float kDebugNextStepDelay = 0.5f; // after the debug key
    static constexpr float kStepPunch = 0.1f;
    static constexpr float kStepPunchDuration = 0.4f;
    static constexpr int kStepPunchVibrato = 10;
    static constexpr float kStepPunchElasticity = 1.0f;

    // --- authored ------------------------------------------------------------------------------
    // The level's steps in order; index = step index.
    std::vector<platform::Handle<gameflow::Step>> m_Steps;
    // Played when a step is passed.
    platform::Handle<platform::ParticleEmitter> m_StepsVFX;
    MeshLevelDict m_LevelsMesh;
    // Every holder receives the level's Grass mesh.
    std::vector<platform::Handle<platform::MeshHolder>> m_GrassRenderer;
    // Every holder receives the level's GrassAndPushed mesh.
    std::vector<platform::Handle<platform::MeshHolder>> m_GrassAndPushRenderer;
    platform::Handle<platform::SpriteRenderer> m_OutlineSprite;
    platform::Handle<platform::Image> m_ReferenceImage;

    // --- the chosen level ----------------------------------------------------------------------
    // The table's own entry chosen by GenerateMesh (not a copy); the engine's missing-reference
    // error before a level was chosen, or once the table no longer holds its key.
    MeshLevel& CurrentLevelData();
    bool HasCurrentLevelData() const;
    // The chosen level's m_VerticesToModifyIndex, the same list; read by the tuft deformation.
    std::vector<int>& VerticesToModifyIndex();
    // The key of the chosen entry; -1 before a level was chosen.
    int CurrentLevelKey() const { return m_CurrentLevelKey; }

    // --- operations ----------------------------------------------------------------------------
    // The game manager's step index.
    int Step() const;
    // Chooses the entry under stored level mod table size (the remainder taken non-negative: a
    // negative stored level is warned about once and still plays) and applies it. An empty table,
    // or a remainder the table does not hold, throws the engine's missing-key error.
    void GenerateMesh();
    // The level number to store once this level is completed: the stored one plus one, or, when
    // that cannot be (a negative stored level, or the largest int), the chosen key plus one.
    int LevelAfterThis() const;
    // Shows the current step, or past the last one completes the level.
    void StepUpdated();
    // Colour, eyes and mouth equal the chosen level's, compared in that order.
    bool CheckCorrectSelection();
    // PlayVFX(), then NextStep after 2 s of game time.
    void UpdateStepWithDelay();
    // Restarts the step effect from the beginning.
    void PlayVFX();
    // Advances the game manager's step by one.
    void NextStep();

    // --- hooks ---------------------------------------------------------------------------------
    // Subscribes StepUpdated and shows the current step.
    void OnEnabled() override;
    // The step event is static and outlives the level: the manager leaves it when destroyed.
    void OnDestroyed() override;
    // The debug key.
    void OnFrame() override;

    // "NextStep" may be called by name after a delay.
    std::span<const platform::InvokableMethod> InvokableMethods() const override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    int m_CurrentLevelKey = -1;
};

} // namespace gameflow
