// TransformDeepChildExtension: a node found by its exact (case-sensitive) name in a subtree,
// breadth first from the start node itself, or depth first (pre-order) among the descendants
// only; none when no node has the name. Relies on the scene node's children.
#pragma once

#include "platform/scene/scene_node.h"

#include <string_view>

namespace VexmorLibrary {

struct TransformDeepChildExtension {
    static platform::SceneNode* FindDeepChildBreadth(platform::SceneNode& aParent,
                                                     std::string_view aName);
    static platform::SceneNode* FindDeepChildDepth(platform::SceneNode& aParent,
                                                   std::string_view aName);
};

} // namespace VexmorLibrary
