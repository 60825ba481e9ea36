/*
 * Gives checked access to one node of an authored list, and leaves a single node active by
 * switching the whole list off before that checked lookup.
 */
#include "crafting/node_list.h"

#include "platform/core/errors.h"

#include <string>

namespace crafting {

platform::SceneNode& NodeAt(const NodeList& list, int i, std::string_view listName) {
    // The sign test comes before the cast, so only non-negative values become size_t.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) {
        throw platform::IndexOutOfRangeError("index " + std::to_string(i) + " is outside " +
                                             std::string(listName) + " (" +
                                             std::to_string(list.size()) + " entries)");
    }
    return *list[static_cast<std::size_t>(i)];
}

void ShowOnly(const NodeList& list, int i, std::string_view listName) {
    for (const auto& node : list) {
        node->SetActive(false);
    }
    NodeAt(list, i, listName).SetActive(true);
}

} // namespace crafting
