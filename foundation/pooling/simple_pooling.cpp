/*
 * Keeps copies of one template in a list and reads each node's own active flag as its state, with
 * no separate marker. Enabling the script fills the list, Spawn scans it from the front and grows
 * it when nothing is free, and BackToPool frees a node by deactivating it.
 */
#include "foundation/pooling/simple_pooling.h"

#include "platform/content/instantiate.h"
#include "platform/log/log.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>

namespace ManagerPooling {

void SimplePooling::OnEnabled() {
    PoolInstaller(kMadeWhenEnabled);
}

void SimplePooling::PoolInstaller(int size) {
    // A size of zero or less makes nothing; without a template, every pass logs its own error.
    for (int i = 0; i < size; ++i) {
        InstantiateObject();
    }
}

platform::Handle<platform::SceneNode> SimplePooling::InstantiateObject() {
    platform::SceneNode* made = template_ ? platform::Instantiate(*template_, nullptr) : nullptr;
    if (made == nullptr) {
        platform::Log::Error("SimplePooling : aucun modèle à instancier");
        return {};
    }
    made->SetParent(&Node(), true);
    made->SetActive(false);
    Pool.emplace_back(made);
    return Pool.back();
}

platform::Handle<platform::SceneNode> SimplePooling::Spawn() {
    for (const auto& object : Pool) {
        // Handles of destroyed nodes stay in the list and are skipped here. A node that other code
        // deactivated counts as free too.
        if (platform::SceneNode* node = object.Get(); node != nullptr && !node->ActiveSelf()) {
            node->SetActive(true);
            return object;
        }
    }
    platform::Handle<platform::SceneNode> made = InstantiateObject();
    if (made) {
        made->SetActive(true);
    }
    return made;
}

void SimplePooling::BackToPool(const platform::Handle<platform::SceneNode>& obj) {
    // A none handle fails the first test, so the list is not searched and the warning below prints
    // "null".
    const bool ours =
        obj && std::any_of(Pool.begin(), Pool.end(), [&](const auto& o) { return o == obj; });
    if (ours) {
        obj->SetActive(false);
        return;
    }
    platform::Log::Warning("Element - " + (obj ? obj->Name() : std::string("null")) +
                           " not contains in pool!");
}

void SimplePooling::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "template", template_);
    platform::Field(visitor, "Pool", Pool);
}

} // namespace ManagerPooling
