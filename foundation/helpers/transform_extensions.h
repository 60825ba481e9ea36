// TransformExtensions: per-axis setters of a node's world and local position, rotation (Euler
// degrees, the other two angles read back from the node) and local scale; a reset; and child
// lookup by a path of child indices (an index outside a node's children throws the engine's
// IndexOutOfRangeError). Relies on the scene node's transform.
#pragma once

#include "platform/scene/scene_node.h"

#include <span>

namespace VexmorLibrary {

struct TransformExtensions {
    static void setPosX(platform::SceneNode& target, float x);
    static void setPosY(platform::SceneNode& target, float y);
    static void setPosZ(platform::SceneNode& target, float z);
    static void setPosLocX(platform::SceneNode& target, float x);
    static void setPosLocY(platform::SceneNode& target, float y);
    static void setPosLocZ(platform::SceneNode& target, float z);
    static void setRotX(platform::SceneNode& target, float x);
    static void setRotY(platform::SceneNode& target, float y);
    static void setRotZ(platform::SceneNode& target, float z);
    static void setRotLocX(platform::SceneNode& target, float x);
    static void setRotLocY(platform::SceneNode& target, float y);
    static void setRotLocZ(platform::SceneNode& target, float z);
    static void setScaleX(platform::SceneNode& target, float x);
    static void setScaleY(platform::SceneNode& target, float y);
    static void setScaleZ(platform::SceneNode& target, float z);
    // World position zero; local rotation identity; local scale one.
    static void ResetTransformation(platform::SceneNode& target);
    // Follows the indices as a path from `trans`; the start node for an empty path.
    static platform::SceneNode& GetChild(platform::SceneNode& trans,
                                         std::span<const int> childrenIndex);
};

} // namespace VexmorLibrary
