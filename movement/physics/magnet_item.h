// MagnetItem: one node a Magnet attracts - the node, its transform and the speed it is pulled at
// (3 when made, growing each frame it is pulled). A plain serializable record.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace VexmorLibrary::Tools::Physics {

struct MagnetItem {
    platform::Handle<platform::SceneNode> target;
    platform::Handle<platform::SceneNode> transform;
    float speed = 3.0f;

    MagnetItem() = default;
    explicit MagnetItem(platform::SceneNode& _target) : target(&_target), transform(&_target) {}

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "target", target);
        platform::Field(visitor, "transform", transform);
        platform::Field(visitor, "speed", speed);
    }
};

} // namespace VexmorLibrary::Tools::Physics
