// Authored lists of nodes indexed by an item's position in its row (pieces, effects, previews,
// UI backgrounds): reading one entry, and showing one entry alone. An index outside the list is
// the engine's index-out-of-range error naming the list; an unset entry its missing-reference
// error. Relies on the scene nodes and the engine's errors.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/scene_node.h"

#include <string_view>
#include <vector>

namespace crafting {

using NodeList = std::vector<platform::Handle<platform::SceneNode>>;

// list[i].
platform::SceneNode& NodeAt(const NodeList& list, int i, std::string_view listName);

// Deactivates every node of the list, then activates list[i].
void ShowOnly(const NodeList& list, int i, std::string_view listName);

} // namespace crafting
