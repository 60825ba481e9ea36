// The per-frame drag update reads the engine's input snapshot, which the frame loop fills before
// any script runs, so every script of a frame sees the same vectors.
#include "gameflow/input_manager.h"

#include "platform/scene/engine.h"
#include "platform/ui/ui_event_system.h"

namespace gameflow {

namespace {

platform::Vec3 ToVec3(platform::ScreenPoint point) {
    return {point.x, point.y, 0.0f};
}

} // namespace

// Both axes are divided by the width, so equal pixel movements give equal ratios: 50 pixels on a
// 1000-pixel-wide screen is 0.05 before the division by kRatioSpan.
platform::Vec3 InputManager::RatioDrag() const {
    const float width = static_cast<float>(GetEngine().InputNow().Screen().size.width);
    return m_DeltaDrag / width / kRatioSpan;
}

bool InputManager::IsInputDown() const {
    return GetEngine().InputNow().PointerHeld() &&
           !platform::UiEventSystem::Current().PointerPressOnUi();
}

platform::Vec3 InputManager::TouchPosition() const {
    return ToVec3(GetEngine().InputNow().PointerPosition());
}

void InputManager::OnFrame() {
    const platform::InputState& input = GetEngine().InputNow();
    const platform::Vec3 pointer = ToVec3(input.PointerPosition());
    // Must come before the held branch: a new press then measures from its own point, with no jump
    // from where the last drag ended.
    if (input.PointerPressedThisFrame()) {
        m_InputDownPosition = pointer;
        m_LastInputPosition = pointer;
    }
    if (input.PointerHeld()) {
        m_Drag = pointer - m_InputDownPosition;
        m_DeltaDrag = pointer - m_LastInputPosition;
        m_DampedDrag += m_DeltaDrag * m_Sensitivity;
        m_LastInputPosition = pointer;
    }
    // m_DeltaDrag is otherwise written only while held, so without this RatioDrag would keep
    // returning the last movement after release.
    if (input.PointerReleasedThisFrame()) {
        m_DeltaDrag = platform::Vec3::Zero;
    }
    // While held, m_Drag is computed afresh above and so scaled just once; m_DampedDrag carries
    // over, so its scaling accumulates even during a hold.
    m_Drag *= kDecay;
    m_DampedDrag *= kDecay;
}

void InputManager::VisitFields(platform::FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    platform::Field(visitor, "m_Sensitivity", m_Sensitivity);
    // This and the vectors below are working values that OnFrame derives from the pointer, not
    // settings.
    platform::Field(visitor, "m_Drag", m_Drag, platform::FieldStore::Transient);
    platform::Field(visitor, "m_DampedDrag", m_DampedDrag, platform::FieldStore::Transient);
    platform::Field(visitor, "m_DeltaDrag", m_DeltaDrag, platform::FieldStore::Transient);
    platform::Field(visitor, "m_LastInputPosition", m_LastInputPosition,
                    platform::FieldStore::Transient);
    platform::Field(visitor, "m_InputDownPosition", m_InputDownPosition,
                    platform::FieldStore::Transient);
}

} // namespace gameflow
