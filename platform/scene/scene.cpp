/*
 * Gives checked access to a scene's root nodes by index, and a name or path lookup that hands the
 * rest of a path to the matching root.
 */
#include "platform/scene/scene.h"

namespace platform {

Scene::~Scene() = default;

SceneNode& Scene::Root(std::size_t index) const {
    if (index >= m_roots.size()) {
        throw IndexOutOfRangeError("root index " + std::to_string(index) + " of scene '" + m_name +
                                   "', which has " + std::to_string(m_roots.size()) + " roots");
    }
    return *m_roots[index];
}

SceneNode* Scene::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    // For "Level/Door" the head is "Level" and the root searches for "Door"; without a slash the
    // head is the whole text.
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->IsAlive() && root->Name() == head) {
            return slash == std::string_view::npos ? root.get()
                                                   : root->FindChild(nameOrPath.substr(slash + 1));
        }
    }
    return nullptr;
}

} // namespace platform
