// TransformFollower: puts its node at a target (with an offset in the target's axes or the
// world's) and either looks at a second target or copies the target's rotation - a follow
// camera, for instance. Without a target it only warns, every frame. Relies on the scene graph
// and the log.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/type_desc.h"

#include <span>

namespace movement {

// In which axes an offset is given.
enum class Space { World, Self };
std::span<const platform::EnumName> EnumNamesOf(Space);

class TransformFollower : public platform::NodeScript {
    TUFT_SCRIPT(TransformFollower)
public:
    platform::Handle<platform::SceneNode> target;
    platform::Handle<platform::SceneNode> targetLookAt;
    platform::Vec3 offsetPosition;
    // Added to the look-at point.
    platform::Vec3 offsetRotation;
    Space offsetPositionSpace = Space::Self;
    bool lookAt = true;

    void OnFrame() override;
    void Refresh();

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace movement
