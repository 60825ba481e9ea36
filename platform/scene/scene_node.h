// `SceneNode`: an object of the scene graph. It has a name, a tag, a layer, an active flag, a
// transform (local placement relative to its parent, world placement derived from the chain),
// ordered children it owns, and attached scripts it owns.
//
// Structural changes that matter to the lifecycle (activation, reparenting, adding scripts) go
// through the node's engine, which runs the scripts' hooks in the documented order.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/math.h"
#include "platform/scene/node_script.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Scene;

class SceneNode final : public EngineObject {
public:
    static constexpr int kLayerCount = 32;

    ~SceneNode() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    // Layer 0..31; anything else is refused with an IndexOutOfRangeError.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    // The layer as a one-bit mask, for tests against layer masks.
    std::uint32_t LayerBit() const { return 1u << static_cast<unsigned>(m_layer); }

    // --- activation ----------------------------------------------------------------------------
    bool ActiveSelf() const { return m_activeSelf; }
    // Active itself, every ancestor active, and in a scene that is loaded.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy -----------------------------------------------------------------------------
    SceneNode* Parent() const { return m_parent; }
    Scene& GetScene() const { return *m_scene; }
    // Through the scene, which outlives its nodes (a node's memory never outlives the scene it was
    // last in): one pointer fewer per node.
    Engine& GetEngine() const;

    // Moves this node under `parent` (none: to its scene's root), last among the siblings. With
    // keepWorld the world placement stays as it was; otherwise the local placement does.
    void SetParent(SceneNode* parent, bool keepWorld = true);

    std::size_t ChildCount() const { return m_children.size(); }
    // Throws IndexOutOfRangeError outside [0, ChildCount()).
    SceneNode& Child(std::size_t index) const;
    // The direct child with this name, or a path of names separated by '/'; none when absent.
    SceneNode* FindChild(std::string_view nameOrPath) const;
    std::size_t SiblingIndex() const;
    // "Root/Child/Leaf".
    std::string Path() const;
    bool IsDescendantOf(const SceneNode& ancestor) const;

    // --- scripts -------------------------------------------------------------------------------
    // Attaches a new script; on an active node its OnCreate and OnEnabled run at once.
    template <class T>
    T& AddScript() {
        auto script = std::make_unique<T>();
        // Through the base, so that a script's own member of the same name cannot hide it.
        static_cast<NodeScript&>(*script).m_type = &ScriptTypeInfo::Of<T>();
        T& ref = *script;
        AttachScript(std::move(script));
        return ref;
    }
    NodeScript& AttachScript(std::unique_ptr<NodeScript> script);

    std::size_t ScriptCount() const { return m_scripts.size(); }
    NodeScript& Script(std::size_t index) const;

    // The first live script of type T (exact or derived), or nullptr.
    template <class T>
    T* GetScript() const {
        for (const auto& s : m_scripts) {
            if (s->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetScripts() const {
        std::vector<T*> found;
        for (const auto& s : m_scripts) {
            if (auto* t = dynamic_cast<T*>(s.get()); t != nullptr && s->IsAlive()) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Depth first from this node; inactive nodes are skipped unless includeInactive.
    template <class T>
    T* GetScriptInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetScript<T>()) {
            return own;
        }
        for (const auto& child : m_children) {
            if (T* found = child->GetScriptInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetScriptInParent() const {
        for (const SceneNode* n = this; n != nullptr; n = n->m_parent) {
            if (T* found = n->GetScript<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // --- transform -----------------------------------------------------------------------------
    const Vec3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& p) { m_localPosition = p; }
    const Quat& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& q) { m_localRotation = q; }
    const Vec3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& s) { m_localScale = s; }
    Vec3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) { m_localRotation = Quat::Euler(degrees); }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
    // The world scale as the product of the scales along the chain (exact without rotated,
    // non-uniformly scaled parents).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward; }
    Vec3 Up() const { return Rotation() * Vec3::Up; }
    Vec3 Right() const { return Rotation() * Vec3::Right; }

    Mat4 LocalMatrix() const { return Mat4::TRS(m_localPosition, m_localRotation, m_localScale); }
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Rotation only (no scale, no translation).
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return Quat::Inverse(Rotation()) * world;
    }
    // Rotation and scale (no translation).
    Vec3 TransformVector(const Vec3& local) const;
    Vec3 InverseTransformVector(const Vec3& world) const;

    // --- lifetime ------------------------------------------------------------------------------
    // Moves this node (detached to the root first) into the scene that survives scene loads.
    void MarkSurviveSceneLoads();
    bool IsDestroyPending() const { return m_destroyPending; }

    std::string DescribeObject() const override;

private:
    friend class Engine;
    friend class Scene;

    SceneNode(Engine& engine, Scene& scene, std::string name);

    std::unique_ptr<SceneNode> DetachFromParent();
    void RefreshActiveInHierarchy();
    // Recomputes activation after a change and runs the hooks if it flipped.
    void ApplyActivationChange(bool wasActive);

    // The transform first, right after the object's header, each vector starting a 16-byte
    // block of its own: writing a position, rotation or scale touches one cache line, never two
    // (tweens and motions write thousands a frame). The layer and the flags fill the gaps.
    alignas(16) Vec3 m_localPosition = Vec3::Zero;
    int m_layer = 0;
    alignas(16) Quat m_localRotation = Quat::Identity;
    Vec3 m_localScale = Vec3::One;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;

    Scene* m_scene;
    SceneNode* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> m_children;
    std::vector<std::unique_ptr<NodeScript>> m_scripts;

    std::string m_name;
    std::string m_tag = "Untagged";
};

} // namespace platform
