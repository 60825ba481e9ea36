// TattooNeedle: the needle the player holds over the letter while felting. While the primary
// pointer is held the needle sits on the surface under the pointer, faces into it, and its child
// (the needle proper) strokes in and out along the needle's forward axis, faster at every
// reversal, each reversal asking the camera rig for a stronger timed shake. A press frames the
// camera for felting; a release frames it back to the start and stops the continuous shake, and so
// does hiding the needle while it is held (the felt step ending under the finger).
//
// The needle is the world's: a press that began on the UI never moves it, and a press released in
// the frame it began is a tap that is over, so it never leaves the needle stroking. It is placed
// only where the pointer is off the UI, so it rests where the player can see it. It only places
// and animates itself; the surface is shaped by the tuft deformation, which reads the same
// pointer. Relies on the camera rig (its state, game camera and shakes), the physics world's ray
// casts, the input manager's world view of the pointer, the UI event system and the engine's
// input snapshot and frame time.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

namespace crafting {

class TattooNeedle : public platform::NodeScript {
    TUFT_SCRIPT(TattooNeedle)
public:
    // The shake magnitude passed at a reversal is this times the share of the maximum speed.
    static constexpr float kShakeAtMaxSpeed = 0.05f;

    // --- authored ------------------------------------------------------------------------------
    // The child that performs the stroke; its local position is rewritten every stroking frame.
    platform::Handle<platform::SceneNode> m_ToolObject;
    // Stroke speed (local units per second) at pointer-down.
    float m_StartSpeed = 1.0f;
    // The speed the stroke approaches.
    float m_MaxSpeed = 10.0f;
    // Share of the remaining gap to m_MaxSpeed added at each reversal, clamped to [0, 1] in use.
    float m_IncreaseValue = 0.1f;
    // Length of one half-stroke (local units).
    float m_MoveDistance = 1.0f;
    // Layers the placement ray considers, one bit per layer.
    int m_DeformationLayer = 0;

    // --- run time ------------------------------------------------------------------------------
    bool m_IsMoving = false;
    float m_Speed = 0.0f;
    // Distance covered in the current half-stroke.
    float m_CurrentDistance = 0.0f;
    bool m_IsMovingForward = true;

    void OnFrame() override;
    void OnDisabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Back to idle: the camera framed back to the start, its continuous shake stopped.
    void LetGo();
    void PlaceOnSurface();
    void Stroke(float deltaTime);
};

} // namespace crafting
