// Service singletons: a manager script with at most one live instance, reached from anywhere
// through a static accessor on its class.
//
// `Singleton<T>`: the instance is the one placed in the scene, found by a scene search on first
// access, or created on demand on a fresh node named "[Singleton] T". Duplicates destroy their
// whole node at creation. The cache lives per engine (EngineLocal), and a cached instance whose
// node was destroyed counts as none: every test for an instance is the handle's liveness test.
#pragma once

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace foundation {

// Spelled so.
class ISingelton {
public:
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void SetIsSingletonLogsEnabled(bool enabled) = 0;

protected:
    ~ISingelton() = default;
};

template <class T>
class SingletonBase : public platform::NodeScript {
public:
    void OnCreate() override {}
};

template <class T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
public:
    // When set, the node is detached to the scene root and survives scene loads.
    bool DontDestroyLoad = false;
    bool m_IsSingletonLogsEnabled = false;

    // The accessor: the cached live instance, else the scene's active one, else a new one on a
    // fresh node. None only while the application is quitting (a handle: using a none result
    // fails with the engine's missing-reference error).
    static platform::Handle<T> Instance() {
        if (*s_Instance) {
            return *s_Instance;
        }
        const std::string typeName(T::kScriptName);
        platform::Engine& engine = platform::Engine::Current();
        T* found = engine.FindScript<T>();
        s_Instance->Reset(found);
        if (found == nullptr) {
            if (*s_IsQuitting) {
                platform::Log::Warning("[Singleton] IsQuitting Instance '" + typeName +
                                       "' is null, returning.");
                return {};
            }
            platform::SceneNode& node = engine.CreateNode("[Singleton] " + typeName);
            // Attaching runs the creation hook at once, which registers the new script itself.
            T& created = node.AddScript<T>();
            s_Instance->Reset(&created);
            platform::Log::Info("[Singleton] An instance of '" + typeName +
                                "' was created: " + node.DescribeObject());
        } else if (found->IsSingletonLogsEnabled()) {
            platform::Log::Info("[Singleton] Found instance of '" + typeName +
                                "': " + found->Node().Name());
        }
        return *s_Instance;
    }

    // True when no live instance is cached; neither searches nor creates.
    static bool IsInstanceNull() { return !*s_Instance; }

    bool IsSingletonLogsEnabled() const final { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool enabled) final { m_IsSingletonLogsEnabled = enabled; }

    // Sealed: derived managers extend creation through OnAwakeEvent.
    void OnCreate() final {
        T* self = static_cast<T*>(this);
        if (!*s_Instance) {
            s_Instance->Reset(self);
        } else if (s_Instance->Get() != self) {
            this->GetEngine().Destroy(this->Node());
            return;
        }
        if (DontDestroyLoad) {
            setDontDestroyOnLoad();
        }
        OnAwakeEvent();
    }

    void OnBeforeFirstFrame() override {}
    void OnDisabled() override {}
    void OnDestroyed() override {}
    // The quitting flag is raised when the application quits, so that a manager read during
    // teardown does not create a fresh node.
    void OnApplicationQuit() override { *s_IsQuitting = true; }

    void VisitFields(platform::FieldVisitor& visitor) override {
        platform::NodeScript::VisitFields(visitor);
        platform::Field(visitor, "DontDestroyLoad", DontDestroyLoad);
        platform::Field(visitor, "m_IsSingletonLogsEnabled", m_IsSingletonLogsEnabled);
    }

protected:
    // Sets DontDestroyLoad; detaches the node to the scene root if it has a parent; then marks it
    // to survive scene loads.
    void setDontDestroyOnLoad() {
        DontDestroyLoad = true;
        platform::SceneNode& node = this->Node();
        if (node.Parent() != nullptr) {
            node.SetParent(nullptr);
        }
        node.MarkSurviveSceneLoads();
    }

    virtual void OnAwakeEvent() {}

private:
    static inline platform::EngineLocal<platform::Handle<T>> s_Instance;
    static inline platform::EngineLocal<bool> s_IsQuitting;
};

} // namespace foundation
