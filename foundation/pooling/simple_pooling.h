// SimplePooling: a pool of copies of one template kept under this script's node, where an
// inactive object is a free one. Each time the script is enabled it makes another 100 objects in
// advance. Relies on the engine's instantiation and log.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"

#include <vector>

namespace ManagerPooling {

class SimplePooling : public platform::NodeScript {
    TUFT_SCRIPT(SimplePooling)
public:
    static constexpr int kMadeWhenEnabled = 100;

    platform::Handle<platform::SceneNode> template_;
    std::vector<platform::Handle<platform::SceneNode>> Pool;

    void PoolInstaller(int size);
    // An inactive copy of the template under this node, appended to Pool; none (nothing
    // appended, an error line) when the template yields none.
    platform::Handle<platform::SceneNode> InstantiateObject();
    // The first inactive object, activated; else a new one, activated.
    platform::Handle<platform::SceneNode> Spawn();
    // Deactivates `obj` if this pool made it; otherwise warns by name.
    void BackToPool(const platform::Handle<platform::SceneNode>& obj);

    void OnEnabled() override;
    // "template", "Pool".
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ManagerPooling
