#include "platform/content/node_template.h"

#include "platform/serialization/scene_document_format.h"

namespace platform {

NodeTemplate::NodeTemplate(Engine& engine, std::string name, std::string storageName)
    : m_engine(&engine), m_storage(std::make_unique<Scene>(engine, std::move(storageName),
                                                           scene_document::kTemplateSceneIndex)) {
    SetName(std::move(name));
}

// The storage scene releases its nodes without hooks: none of them ever ran one.
NodeTemplate::~NodeTemplate() = default;

SceneNode* NodeTemplate::Root() const {
    for (std::size_t i = 0; i < m_storage->RootCount(); ++i) {
        if (SceneNode& root = m_storage->Root(i); root.IsAlive()) {
            return &root;
        }
    }
    return nullptr;
}

} // namespace platform
