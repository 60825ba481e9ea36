// InputManager: turns the primary pointer (mouse button 0 or the first touch) into drag vectors
// once per frame: the drag since the press, the per-frame delta, a damped accumulation of the
// deltas, and the delta as a share of the screen width.
//
// Positions are screen pixels as the engine reports the pointer (x right, y up, z always 0). The
// decay (x 0.9) is per frame, not per second, as the tools tuned against it expect. The vectors
// live only in memory. A Singleton: created on first access when the scene holds none.
//
// IsInputDown is the world's view of the pointer: a press that began on a UI element is the UI's
// until its release, so the tools that act on the creature (the needle, the deformation, the
// trimmer) never see it. Relies on the engine's input snapshot (Engine::InputNow) and the UI
// event system's PointerPressOnUi.
#pragma once

#include "foundation/singleton.h"
#include "platform/math/vec3.h"

namespace gameflow {

class InputManager : public foundation::Singleton<InputManager> {
    TUFT_SCRIPT(InputManager)
public:
    // The per-frame decay of the drag and of the damped accumulation.
    static constexpr float kDecay = 0.9f;
    // RatioDrag divides the width share by this, so that 80 % of the width reads as 1.
    static constexpr float kRatioSpan = 0.8f;

    // Scales the property reads and the damped accumulation.
    float m_Sensitivity = 1.0f;

    // Values stored by the last per-frame update:
    platform::Vec3 Drag() const { return m_Drag * m_Sensitivity; }
    platform::Vec3 DampedDrag() const { return m_DampedDrag * m_Sensitivity; }
    platform::Vec3 DeltaDrag() const { return m_DeltaDrag * m_Sensitivity; }
    // m_DeltaDrag / screen width / 0.8 per component, without the sensitivity.
    platform::Vec3 RatioDrag() const;

    // Queried live from the engine:
    // The pointer is held by a press that began off the UI.
    bool IsInputDown() const;
    platform::Vec3 TouchPosition() const;

    void OnFrame() override;

    // "m_Sensitivity" is authored; the vectors are declared for inspection, never stored.
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    platform::Vec3 m_Drag;
    platform::Vec3 m_DampedDrag;
    platform::Vec3 m_DeltaDrag;
    platform::Vec3 m_LastInputPosition;
    platform::Vec3 m_InputDownPosition;
};

} // namespace gameflow
