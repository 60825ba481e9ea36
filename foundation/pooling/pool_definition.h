// PoolDefinition: an authored pool group: what its objects are made from and how many are made
// in advance. The template is a reference to a template's root (or any node) to copy.
#pragma once

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace foundation {

struct PoolDefinition {
    platform::Handle<platform::SceneNode> Template;
    int Quantity = 0;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "Template", Template);
        platform::Field(visitor, "Quantity", Quantity);
    }
};

} // namespace foundation
