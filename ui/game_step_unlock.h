// GameStepUnlock: the unlock screen's scene-side step: the cube turns blue when the step is shown.
// Relies on GameScreenStep and the cube's renderer.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/scene/scene_node.h"
#include "ui/game_screen_step.h"

namespace ui {

class GameStepUnlock : public GameScreenStep {
    TUFT_SCRIPT(GameStepUnlock)
public:
    static constexpr platform::Rgba kCubeColor{0.0f, 0.0f, 1.0f, 1.0f};

    // Authored: the cube node of the scene.
    platform::Handle<platform::SceneNode> cube;

    // The node shown, then the cube blue.
    void ShowStep() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
