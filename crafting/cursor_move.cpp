// The cursor's frame: position, tilt, tint. A missing image or tint is reported with the engine's
// error for it (the frame stops there).
#include "crafting/cursor_move.h"

#include "platform/core/errors.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/image.h"

#include <string>

namespace crafting {

void CursorMove::OnFrame() {
    const platform::InputState& input = GetEngine().InputNow();
    const platform::ScreenPoint pointer = input.PointerPosition();
    // The y offset is subtracted: a pointer at (100, 200) with x = 10 and y = 5 puts the node at
    // (110, 195).
    Node().SetPosition(platform::Vec3(pointer.x + x, pointer.y - y, 0.0f));
    // The tilt is set outright rather than added, so releasing the pointer returns the node to
    // zero.
    Node().SetRotation(platform::Quat::Euler(0.0f, 0.0f, input.PointerHeld() ? kHeldTilt : 0.0f));
    auto* image = Node().GetScript<platform::Image>();
    if (image == nullptr) {
        throw platform::MissingReferenceError("CursorMove needs an Image on its node");
    }
    // Tint 1 applies while Space is held, tint 0 otherwise. With a single entry in c the error
    // therefore appears only while Space is down, after position and tilt have been set.
    const std::size_t tint = input.KeyHeld(platform::Key::Space) ? 1 : 0;
    if (tint >= c.size()) {
        throw platform::IndexOutOfRangeError("CursorMove has no tint " + std::to_string(tint) +
                                             " in c");
    }
    image->SetColor(c[tint]);
}

void CursorMove::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "x", x);
    Field(visitor, "y", y);
    Field(visitor, "c", c);
}

} // namespace crafting
