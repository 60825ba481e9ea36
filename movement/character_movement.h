// CharacterMovement: moves a character by the engine's "Horizontal" and "Vertical" axes along the
// axes of a path frame (usually a Minion riding the road), inside a sideways corridor of that
// frame: a step that would leave the corridor is undone whole. Relies on the input axes and
// frame time.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <string_view>

namespace movement {

class CharacterMovement : public platform::NodeScript {
    TUFT_SCRIPT(CharacterMovement)
public:
    static constexpr std::string_view HORIZONTAL = "Horizontal";
    static constexpr std::string_view VERTICAL = "Vertical";

    platform::Handle<platform::SceneNode> pathMinionPlayer;
    float joysticSensitivityX = 5.0f;
    float joysticSensitivityZ = 5.0f;
    // The corridor in the frame's local x.
    float limitXMin = 0.0f;
    float limitXMax = 0.0f;
    platform::Vec3 m_v3RelativePositionFromMinion;
    platform::Vec3 m_v3LastCharacterPosition;

    void OnFrame() override;
    void MovePlayer();
    // The length of the last step; 0 after an undone one.
    float GetSpeedCharacter() const;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
