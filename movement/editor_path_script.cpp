/*
 * Flattens the hierarchy under the script's node into two lists of handles, one derived from the
 * other, and exposes them to the field visitor.
 */
#include "movement/editor_path_script.h"

#include "platform/serialization/field_visitor.h"

namespace movement {

namespace {

// Depth first, parent before children: A with children B and D, where B holds C, gives A, B, C, D.
void Collect(platform::SceneNode& node, std::vector<platform::Handle<platform::SceneNode>>& out) {
    out.emplace_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Collect(node.Child(i), out);
    }
}

} // namespace

void EditorPathScript::RebuildPathObjects() {
    // Both lists are emptied first, so repeated calls don't pile up duplicates.
    theArray.clear();
    Collect(Node(), theArray);
    path_objs.clear();
    for (const auto& node : theArray) {
        if (node != &Node()) {
            path_objs.push_back(node);
        }
    }
}

void EditorPathScript::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "rayColor", rayColor);
    Field(visitor, "path_objs", path_objs);
    Field(visitor, "theArray", theArray);
}

} // namespace movement
