// ItemPool: one pooled object with its free marker, as a pool's table holds it.
#pragma once

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace foundation {

struct ItemPool {
    platform::Handle<platform::SceneNode> ItemObject;
    // True while the object is available, false while it is handed out.
    bool Free = true;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "ItemObject", ItemObject);
        platform::Field(visitor, "Free", Free);
    }
};

} // namespace foundation
