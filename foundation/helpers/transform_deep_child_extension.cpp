// Both searches keep their own work list instead of recursing, so a deep hierarchy cannot run
// out of stack.
#include "foundation/helpers/transform_deep_child_extension.h"

#include <deque>
#include <utility>
#include <vector>

namespace VexmorLibrary {

platform::SceneNode* TransformDeepChildExtension::FindDeepChildBreadth(platform::SceneNode& aParent,
                                                                       std::string_view aName) {
    std::deque<platform::SceneNode*> queue{&aParent};
    while (!queue.empty()) {
        platform::SceneNode* node = queue.front();
        queue.pop_front();
        if (node->Name() == aName) {
            return node;
        }
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            queue.push_back(&node->Child(i));
        }
    }
    return nullptr;
}

platform::SceneNode* TransformDeepChildExtension::FindDeepChildDepth(platform::SceneNode& aParent,
                                                                     std::string_view aName) {
    // Children pushed in reverse so that they come off in child order: a pre-order walk.
    std::vector<platform::SceneNode*> stack;
    for (std::size_t i = aParent.ChildCount(); i > 0; --i) {
        stack.push_back(&aParent.Child(i - 1));
    }
    while (!stack.empty()) {
        platform::SceneNode* node = stack.back();
        stack.pop_back();
        if (node->Name() == aName) {
            return node;
        }
        for (std::size_t i = node->ChildCount(); i > 0; --i) {
            stack.push_back(&node->Child(i - 1));
        }
    }
    return nullptr;
}

} // namespace VexmorLibrary
