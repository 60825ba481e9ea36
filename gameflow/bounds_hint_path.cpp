// The sweep's ends in the renderer's box; see bounds_hint_path.h.
#include "gameflow/bounds_hint_path.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

std::optional<HintPath::Ends> BoundsHintPath::ScreenEnds() {
    const platform::Renderer* renderer = m_Renderer.Get();
    // The null test must come first, since the second test and WorldBounds below both go through
    // the pointer.
    if (renderer == nullptr || !renderer->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const platform::Bounds box = renderer->WorldBounds();
    const auto at = [&](const platform::Vec3& share) {
        // Each axis is scaled separately: low corner (1, 0, 2), size (2, 1, 4) and share (0.2, 1,
        // 0.5) give (1.4, 1, 4).
        return ScreenOfWorld(box.Min() + platform::Vec3::Scale(box.Size(), share));
    };
    const std::optional<platform::Vec2> from = at(m_FromShare);
    const std::optional<platform::Vec2> to = at(m_ToShare);
    // One end without a screen point drops the whole sweep, so callers never get half a path.
    if (!from || !to) {
        return std::nullopt;
    }
    return Ends{*from, *to};
}

void BoundsHintPath::VisitFields(platform::FieldVisitor& visitor) {
    // Without this call the visitor would miss the base's fields.
    HintPath::VisitFields(visitor);
    platform::Field(visitor, "m_Renderer", m_Renderer);
    platform::Field(visitor, "m_FromShare", m_FromShare);
    platform::Field(visitor, "m_ToShare", m_ToShare);
}

} // namespace gameflow
