// The follower's place and turn. The warning names the follower after the fixed text, so that a
// scene with several followers says which one lost its target.
#include "movement/transform_follower.h"

#include "platform/log/log.h"
#include "platform/math/quat.h"
#include "platform/serialization/field_visitor.h"

namespace movement {

// Each frame the node gets a position from `target` and then a rotation, both worked out afresh
// from the current fields, with nothing kept between frames. VisitFields() exposes the settings
// that steer those two steps. The names returned here must follow the order of the values in
// Space, World as 0 and Self as 1.
std::span<const platform::EnumName> EnumNamesOf(Space) {
    static constexpr platform::EnumName names[] = {{0, "World"}, {1, "Self"}};
    return names;
}

void TransformFollower::OnFrame() {
    Refresh();
}

void TransformFollower::Refresh() {
    const platform::SceneNode* followed = target.Get();
    if (followed == nullptr) {
        platform::Log::Warning("Missing target ref ! (" + DescribeForLog() + ")");
        return;
    }
    // Self puts the offset through the target's transform, so it turns with the target. World adds
    // it as it is: a target at (1, 0, 0) with offset (0, 2, 0) gives (1, 2, 0).
    Node().SetPosition(offsetPositionSpace == Space::Self ? followed->TransformPoint(offsetPosition)
                                                          : followed->Position() + offsetPosition);
    if (lookAt) {
        const platform::Vec3 point = targetLookAt->Position() + offsetRotation;
        // Needs the position set above: aiming before the move would take the direction from last
        // frame's place.
        Node().SetRotation(
            platform::Quat::LookRotation(point - Node().Position(), platform::Vec3::Up));
    } else {
        Node().SetRotation(followed->Rotation());
    }
}

void TransformFollower::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "target", target);
    Field(visitor, "targetLookAt", targetLookAt);
    Field(visitor, "offsetPosition", offsetPosition);
    Field(visitor, "offsetRotation", offsetRotation);
    Field(visitor, "offsetPositionSpace", offsetPositionSpace);
    Field(visitor, "lookAt", lookAt);
}

} // namespace movement
