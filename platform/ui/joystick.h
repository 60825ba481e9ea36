// `Joystick`: an on-screen stick - a UI control that reports a 2D direction from the pointer or a
// finger held on it, driven through the UI event system (press, drag, release) and drawn by the
// renderer as the images of its node (the base) and of its handle (the knob that follows the
// finger).
//
// What it guarantees:
//   - the base is the RectTransform of the joystick's node; its node also needs a graphic (an
//     Image) to be pressed at all. A press on the base (or on anything drawn above it inside its
//     hierarchy, the handle included) takes the stick; the drags of that press move it wherever
//     the finger goes, on the base or off it; the release lets it go back to the centre;
//   - Direction() = (finger - base centre) / (half the base's size), per axis, in screen pixels;
//     a longer vector is scaled back to length 1; one shorter than `deadZone` reads (0, 0). So
//     every component lies in [-1, 1] and |Direction()| <= 1, exactly 1 at and past the rim;
//   - Horizontal() and Vertical() are Direction()'s x and y (right and up positive);
//   - the handle's anchored position is Direction() × half the base's size × `handleRange`, in
//     the canvas units of the layout, so a handle centred in the base sits under the finger
//     up to the rim (handleRange 1);
//   - with `driveInputAxes`, the engine's "Horizontal" and "Vertical" axes read Horizontal() and
//     Vertical() while no arrow key of them is held (InputState::SetStickAxis);
//   - disabling the stick (or deactivating its node) lets it go, as a release does.
// The values change only in the UI event system's pass, right after the frame's input, so every
// script of a frame reads the same direction. Relies on the UI event system, rect_transform.h
// and the input layer.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec2.h"
#include "platform/scene/node_script.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Joystick final : public NodeScript,
                       public PointerDownHandler,
                       public PointerDragHandler,
                       public PointerUpHandler {
    TUFT_SCRIPT(Joystick)
public:
    Vec2 Direction() const { return m_input; }
    float Horizontal() const { return m_input.x; }
    float Vertical() const { return m_input.y; }
    // Whether a press holds the stick.
    bool IsHeld() const { return m_held; }

    Handle<RectTransform> HandleRect() const { return m_handle; }
    void SetHandleRect(Handle<RectTransform> handle) { m_handle = std::move(handle); }
    float HandleRange() const { return m_handleRange; }
    void SetHandleRange(float range) { m_handleRange = range; }
    float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = deadZone; }
    bool DrivesInputAxes() const { return m_driveInputAxes; }
    void SetDrivesInputAxes(bool drive) { m_driveInputAxes = drive; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisabled() override;

    // "handle", "handleRange", "deadZone", "driveInputAxes".
    void VisitFields(FieldVisitor& visitor) override;

private:
    void Follow(Vec2 pointer);
    void Apply(Vec2 input);

    Handle<RectTransform> m_handle;
    float m_handleRange = 1.0f;
    float m_deadZone = 0.0f;
    bool m_driveInputAxes = true;

    Vec2 m_input;
    bool m_held = false;
};

} // namespace platform
