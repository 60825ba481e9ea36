/*
 * Child lookup is handed to TransformExtensions, a single index travelling as a path of one.
 * Copying a component creates a script by type name, attaches it and then fills its stored fields,
 * so an unregistered type throws before the destination gains anything.
 */
#include "foundation/helpers/scene_node_extensions.h"

#include "foundation/helpers/transform_extensions.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_copy.h"

#include <stdexcept>
#include <string>

namespace VexmorLibrary {

platform::SceneNode& SceneNodeExtensions::GetChild(platform::SceneNode& node, int childIndex) {
    const int path[] = {childIndex};
    return TransformExtensions::GetChild(node, path);
}

platform::SceneNode& SceneNodeExtensions::GetChild(platform::SceneNode& node,
                                                   std::span<const int> childrenIndex) {
    return TransformExtensions::GetChild(node, childrenIndex);
}

platform::NodeScript& SceneNodeExtensions::CopyComponent(platform::SceneNode& destination,
                                                         const platform::NodeScript& source) {
    std::unique_ptr<platform::NodeScript> made =
        destination.GetEngine().Scripts().Create(source.TypeName());
    if (!made) {
        throw std::runtime_error("CopyComponent: the script type " +
                                 std::string(source.TypeName()) + " is not registered");
    }
    // The node takes ownership here, so the copy and the caller work through the returned
    // reference. The script is attached with its default values; the source's values arrive only
    // with the copy below.
    platform::NodeScript& added = destination.AttachScript(std::move(made));
    // Copying reads the source through its declaration; nothing of it changes.
    platform::CopyStoredFields(const_cast<platform::NodeScript&>(source), added);
    return added;
}

} // namespace VexmorLibrary
