// A scene: the root nodes of one loaded level of content, and its place in the build list.
//
// The engine owns two scenes at a time: the current one, replaced by scene loads, and the one that
// holds the nodes marked to survive scene loads.
#pragma once

#include "platform/scene/scene_node.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex)
        : m_engine(&engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    // The index in the build list; -1 for the scene of surviving nodes.
    int BuildIndex() const { return m_buildIndex; }
    // Nodes of a scene being built are inactive in the hierarchy until the scene is loaded.
    bool IsLoaded() const { return m_loaded; }

    std::size_t RootCount() const { return m_roots.size(); }
    SceneNode& Root(std::size_t index) const;
    // The first root with this name, or a path "Root/Child"; none when absent.
    SceneNode* Find(std::string_view nameOrPath) const;

private:
    friend class Engine;
    friend class SceneNode;

    Engine* m_engine;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = false;
    std::vector<std::unique_ptr<SceneNode>> m_roots;
};

} // namespace platform
