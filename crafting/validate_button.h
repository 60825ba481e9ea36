// ValidateButton: ends a choosing step. A click plays the step effect, glides the step group to
// the pose node (position and shortest-way rotation over one second, from wherever an earlier
// glide left it) and advances the level step when the rotation ends. Relies on the engine's push
// button, the tween layer, the game manager and the step manager's effect.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/push_button.h"

namespace crafting {

class ValidateButton : public platform::NodeScript {
    TUFT_SCRIPT(ValidateButton)
public:
    static constexpr float kGlideDuration = 1.0f;

    // The group that is moved.
    platform::Handle<platform::SceneNode> Step1Parent;
    // The world pose it is moved to.
    platform::Handle<platform::SceneNode> Step2Parent;
    platform::Handle<platform::PushButton> m_ValidateBtn;

    // The button's click listener.
    void PassToNextStep();

    // Adds the click listener.
    void OnEnabled() override;
    // Removes every click listener of the button.
    void OnDestroyed() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
