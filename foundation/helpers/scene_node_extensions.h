// SceneNodeExtensions: child lookup on a node, and copying a component onto another node: a new
// script of exactly the source's type whose stored fields (those the engine's serializer keeps,
// private ones included) take the source's values; fields declared transient, and members not
// declared at all, keep their defaults. Relies on the engine's script registry (the type must be
// registered) and the field copy of platform/serialization.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <span>

namespace VexmorLibrary {

struct SceneNodeExtensions {
    static platform::SceneNode& GetChild(platform::SceneNode& node, int childIndex);
    static platform::SceneNode& GetChild(platform::SceneNode& node,
                                         std::span<const int> childrenIndex);
    // Throws std::runtime_error when the source's type is not registered.
    static platform::NodeScript& CopyComponent(platform::SceneNode& destination,
                                               const platform::NodeScript& source);
    template <class T>
    static T& CopyComponent(platform::SceneNode& destination, const T& source) {
        return static_cast<T&>(
            CopyComponent(destination, static_cast<const platform::NodeScript&>(source)));
    }
};

} // namespace VexmorLibrary
