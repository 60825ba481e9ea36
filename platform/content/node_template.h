// `NodeTemplate`: a stored node hierarchy (one root with its children and scripts) that
// Instantiate copies into a scene. Content templates are documents under templates/, in the scene
// document's shape with exactly one root node.
//
// The stored nodes are real nodes, kept in a scene of their own that is never loaded: they are
// never active in the hierarchy, so no hook of theirs ever runs and no scene search finds them,
// while references between them are ordinary handles that instantiation maps onto the copies.
// That scene is named by the template's content path (see scene_document_format.h), so a reference
// to the root is written as the template's path.
// Relies on the scene graph and the asset base.
#pragma once

#include "platform/assets/asset.h"
#include "platform/scene/engine.h"

#include <memory>
#include <string>

namespace platform {

class NodeTemplate final : public Asset {
public:
    // An empty template of `engine`, its storage scene named `storageName` (the content path of
    // a template loaded from content).
    NodeTemplate(Engine& engine, std::string name, std::string storageName);
    ~NodeTemplate() override;

    std::string_view KindName() const override { return "NodeTemplate"; }

    // The stored root: the first live root of the storage scene; nullptr while empty.
    SceneNode* Root() const;
    // Where the stored nodes live; readers and copies build into it.
    Scene& Storage() { return *m_storage; }
    Engine& GetEngine() const { return *m_engine; }

private:
    Engine* m_engine;
    std::unique_ptr<Scene> m_storage;
};

} // namespace platform
