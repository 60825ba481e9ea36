/*
 * Maintains the scene graph: ownership of children, cached activation, and world placement
 * computed from local values. A node lives in exactly one owning list, its parent's children or
 * its scene's roots, and moving it transfers that ownership. World values are not cached; each
 * read walks up the parent chain. Activation is cached in every node, so a change of flag, parent
 * or scene must refresh the subtree, after which the engine is told if this node's state flipped.
 */
#include "platform/scene/scene_node.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <algorithm>

namespace platform {

SceneNode::SceneNode(Engine& /*engine*/, Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)) {}

SceneNode::~SceneNode() = default;

Engine& SceneNode::GetEngine() const {
    return *m_scene->m_engine;
}

void SceneNode::SetLayer(int layer) {
    // The range keeps the shift in LayerBit within 32 bits.
    if (layer < 0 || layer >= kLayerCount) {
        throw IndexOutOfRangeError("layer " + std::to_string(layer) + " is outside 0..31 (node '" +
                                   m_name + "')");
    }
    m_layer = layer;
}

void SceneNode::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Under an inactive parent this changes just the node's own flag; the hierarchy state stays
    // false, so the engine is not called.
    m_activeSelf = active;
    const bool wasActive = m_activeInHierarchy;
    ApplyActivationChange(wasActive);
}

void SceneNode::ApplyActivationChange(bool wasActive) {
    // The whole subtree is refreshed before the engine is called, so code it runs sees consistent
    // flags. The caller must pass the state from before the change, as the old value is
    // overwritten here.
    RefreshActiveInHierarchy();
    if (wasActive == m_activeInHierarchy) {
        return;
    }
    if (m_activeInHierarchy) {
        GetEngine().OnNodeActivated(*this);
    } else {
        GetEngine().OnNodeDeactivated(*this);
    }
}

void SceneNode::RefreshActiveInHierarchy() {
    // A root has no parent to ask, so it counts as active only once its scene is loaded.
    const bool parentActive =
        m_parent != nullptr ? m_parent->m_activeInHierarchy : m_scene->IsLoaded();
    // Set before the recursion, because each child reads its parent's cached flag.
    m_activeInHierarchy = m_activeSelf && parentActive;
    for (auto& child : m_children) {
        child->RefreshActiveInHierarchy();
    }
}

std::unique_ptr<SceneNode> SceneNode::DetachFromParent() {
    // The node must be in this list; the code below dereferences the search result without
    // checking for a miss.
    auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    // Searched from the back: unloading and teardown remove the last sibling first, which keeps
    // them linear.
    const auto rit = std::find_if(siblings.rbegin(), siblings.rend(),
                                  [&](const auto& n) { return n.get() == this; });
    // A reverse iterator's base lies one past its element, hence the extra step: for the last of
    // three siblings, base is the end and the step gives index 2.
    const auto it = std::next(rit).base();
    // Ownership is taken out before the erase, which would otherwise delete the node. The caller
    // must store the returned pointer in a new list.
    std::unique_ptr<SceneNode> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorld) {
    if (parent == m_parent) {
        return;
    }
    // Rejecting descendants prevents a cycle, which would make the upward walks endless. The node
    // itself needs its own test because IsDescendantOf starts at the parent.
    if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) {
        throw IndexOutOfRangeError("node '" + m_name + "' cannot become a child of itself");
    }
    // World values must be read before detaching, since they depend on the old parent chain.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = m_activeInHierarchy;

    std::unique_ptr<SceneNode> self = DetachFromParent();
    Scene& target = parent != nullptr ? *parent->m_scene : *m_scene;
    m_parent = parent;
    // Descendants carry their own scene pointer, so the whole subtree is switched, not just this
    // node.
    Engine::ForEachInSubtree(*this, [&](SceneNode& n) { n.m_scene = &target; });
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(self));
    } else {
        target.m_roots.push_back(std::move(self));
    }

    if (keepWorld) {
        // The new parent is already linked, so these setters convert the world values into its
        // space.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3::One;
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of 0
        // no local value can restore it, so the 6 is kept as it is.
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale =
            Vec3(safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                 safeDivide(worldScale.z, parentScale.z));
    }

    GetEngine().HierarchyChanged();
    // Runs last, so that the engine reacts to a node already in its new place.
    ApplyActivationChange(wasActive);
}

SceneNode& SceneNode::Child(std::size_t index) const {
    if (index >= m_children.size()) {
        throw IndexOutOfRangeError("child index " + std::to_string(index) + " of node '" + m_name +
                                   "', which has " + std::to_string(m_children.size()) +
                                   " children");
    }
    return *m_children[index];
}

SceneNode* SceneNode::FindChild(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& child : m_children) {
        // Only the first live child with the name is followed. With two children "A", "A/B" yields
        // nothing if just the second holds a "B".
        if (child->IsAlive() && child->m_name == head) {
            return slash == std::string_view::npos ? child.get()
                                                   : child->FindChild(nameOrPath.substr(slash + 1));
        }
    }
    return nullptr;
}

std::size_t SceneNode::SiblingIndex() const {
    const auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

std::string SceneNode::Path() const {
    return m_parent != nullptr ? m_parent->Path() + "/" + m_name : m_name;
}

bool SceneNode::IsDescendantOf(const SceneNode& ancestor) const {
    for (const SceneNode* n = m_parent; n != nullptr; n = n->m_parent) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

NodeScript& SceneNode::AttachScript(std::unique_ptr<NodeScript> script) {
    NodeScript& ref = *script;
    // Set before the engine is told, because the script reaches its engine through this pointer.
    ref.m_node = this;
    m_scripts.push_back(std::move(script));
    GetEngine().OnScriptAttached(ref);
    // Still valid after the move, as moving a unique_ptr leaves the script itself at the same
    // address.
    return ref;
}

NodeScript& SceneNode::Script(std::size_t index) const {
    if (index >= m_scripts.size()) {
        throw IndexOutOfRangeError("script index " + std::to_string(index) + " of node '" + m_name +
                                   "', which has " + std::to_string(m_scripts.size()) + " scripts");
    }
    return *m_scripts[index];
}

// --- transform ---------------------------------------------------------------------------------

Mat4 SceneNode::LocalToWorldMatrix() const {
    const Mat4 local = LocalMatrix();
    // The parent's matrix stands on the left, so a point is placed by the local transform first
    // and then by each ancestor in turn.
    return m_parent != nullptr ? m_parent->LocalToWorldMatrix() * local : local;
}

Vec3 SceneNode::Position() const {
    // The node's own rotation and scale play no part; only its parent's matrix moves its origin.
    return m_parent != nullptr ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void SceneNode::SetPosition(const Vec3& world) {
    m_localPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(world) : world;
}

Quat SceneNode::Rotation() const {
    return m_parent != nullptr ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void SceneNode::SetRotation(const Quat& world) {
    // Solves world = parent * local for local, so the inverse must stand on the left.
    m_localRotation = m_parent != nullptr ? Quat::Inverse(m_parent->Rotation()) * world : world;
}

Vec3 SceneNode::LossyScale() const {
    if (m_parent == nullptr) {
        return m_localScale;
    }
    return Vec3::Scale(m_parent->LossyScale(), m_localScale);
}

Vec3 SceneNode::TransformPoint(const Vec3& local) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(local);
}

Vec3 SceneNode::InverseTransformPoint(const Vec3& world) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(world);
}

Vec3 SceneNode::TransformVector(const Vec3& local) const {
    return LocalToWorldMatrix().MultiplyVector(local);
}

Vec3 SceneNode::InverseTransformVector(const Vec3& world) const {
    return WorldToLocalMatrix().MultiplyVector(world);
}

// --- lifetime ----------------------------------------------------------------------------------

void SceneNode::MarkSurviveSceneLoads() {
    Scene& survivors = GetEngine().SurvivingScene();
    // A child within the surviving scene does not stop here: it is still detached and made a root.
    if (m_parent == nullptr && m_scene == &survivors) {
        return;
    }
    // Survivors live at the root of their own scene. Moving keeps the world placement and does
    // not change activation: both scenes are loaded.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    std::unique_ptr<SceneNode> self = DetachFromParent();
    Engine::ForEachInSubtree(*this, [&](SceneNode& n) { n.m_scene = &survivors; });
    survivors.m_roots.push_back(std::move(self));
    // As a root the node has no parent space, so world position and rotation are stored directly
    // as local ones.
    m_localPosition = worldPosition;
    m_localRotation = worldRotation;
    GetEngine().HierarchyChanged();
    const bool wasActive = m_activeInHierarchy;
    ApplyActivationChange(wasActive);
}

std::string SceneNode::DescribeObject() const {
    return m_name + " (SceneNode)";
}

} // namespace platform
