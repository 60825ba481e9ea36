// How the progress widgets find their parts: the script of type T on the first descendant of
// that name, breadth first from the widget's own node (none when there is no such node or script).
// Relies on the deep child search of the foundation's helpers.
#pragma once

#include "foundation/helpers/transform_deep_child_extension.h"
#include "platform/scene/scene_node.h"

#include <string_view>

namespace ui {

template <class T>
platform::Handle<T> PartNamed(platform::SceneNode& widget, std::string_view name) {
    platform::SceneNode* node =
        VexmorLibrary::TransformDeepChildExtension::FindDeepChildBreadth(widget, name);
    return node != nullptr ? platform::Handle<T>(node->GetScript<T>()) : platform::Handle<T>();
}

} // namespace ui
