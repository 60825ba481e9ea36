// The stick's direction from the finger, its handle and the axes it drives.
#include "platform/ui/joystick.h"

#include "platform/input/controls.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

void Joystick::OnPointerDown(const PointerEventData& data) {
    m_held = true;
    Follow(data.position);
}

void Joystick::OnDrag(const PointerEventData& data) {
    // After OnDisabled has let the stick go, further drags of the same press are ignored until a
    // new press.
    if (m_held) {
        Follow(data.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& /*data*/) {
    m_held = false;
    Apply(Vec2::Zero);
}

void Joystick::OnDisabled() {
    // An idle, centred stick skips Apply, so disabling it does not write zeros to the handle or
    // the input axes.
    if (m_held || m_input != Vec2::Zero) {
        m_held = false;
        Apply(Vec2::Zero);
    }
}

void Joystick::Follow(Vec2 pointer) {
    const RectTransform* base = Node().GetScript<RectTransform>();
    // Without a rectangle there is nothing to measure against, so the previous direction stays.
    if (base == nullptr) {
        return;
    }
    const Rect rect = base->ScreenRect();
    const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
    // before the divisions below.
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) {
        Apply(Vec2::Zero);
        return;
    }
    const Vec2 centre{rect.x + half.x, rect.y + half.y};
    // For a 200 x 100 base centred at (300, 200), a pointer at (350, 200) gives (0.5, 0), and one
    // at (500, 200) gives (2, 0), which is shortened to (1, 0).
    Vec2 input{(pointer.x - centre.x) / half.x, (pointer.y - centre.y) / half.y};
    const float magnitude = input.Magnitude();
    if (magnitude > 1.0f) {
        input = input / magnitude;
    } else if (magnitude < m_deadZone) {
        // Values past the dead zone are not rescaled: with 0.2, a length of 0.19 reads zero while
        // 0.2 passes as it is.
        input = Vec2::Zero;
    }
    Apply(input);
}

void Joystick::Apply(Vec2 input) {
    m_input = input;
    if (RectTransform* handle = m_handle.Get()) {
        const RectTransform* base = Node().GetScript<RectTransform>();
        // Uses the layout rectangle, not the screen one Follow measures with, because the anchored
        // position is in canvas units. Without a base the size is zero and the handle goes to its
        // anchor.
        const Rect rect = base != nullptr ? base->GetRect() : Rect{};
        handle->SetAnchoredPosition(Vec2{input.x * rect.width * 0.5f * m_handleRange,
                                         input.y * rect.height * 0.5f * m_handleRange});
    }
    if (m_driveInputAxes) {
        InputSystem& system = GetEngine().GetInput();
        system.SetStickAxis(Axis::Horizontal, input.x);
        system.SetStickAxis(Axis::Vertical, input.y);
    }
}

void Joystick::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "handle", m_handle);
    Field(visitor, "handleRange", m_handleRange);
    Field(visitor, "deadZone", m_deadZone);
    Field(visitor, "driveInputAxes", m_driveInputAxes);
}

} // namespace platform
