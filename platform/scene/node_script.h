// `NodeScript`: a behaviour attached to a `SceneNode`, with the lifecycle hooks the engine calls.
//
// Hooks, in the order the engine calls them (see engine.h for the frame order):
//   OnCreate            once, when the node is first active in the hierarchy
//   OnEnabled           each time the script becomes enabled on an active node
//   OnBeforeFirstFrame  once, before the script's first OnFrame or OnPhysicsStep
//   OnPhysicsStep       every fixed 0.02 s step of game time (zero, one or several per frame)
//   OnFrame             every frame
//   OnLateFrame         every frame, after tweens
//   OnDisabled          when the script is disabled or its node deactivated
//   OnDestroyed         once, when the script or its node is destroyed (only if OnCreate ran)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit
// Exceptions escaping a hook are caught by the engine and logged with the script type and node.
//
// A script type names itself with TUFT_SCRIPT(Type) in its class body; that name is what content
// documents, log lines and the registry use.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/core/game_code_boundary.h"
#include "platform/scene/script_type.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class SceneNode;
class Engine;
class FieldVisitor;
class TimedRoutine;
struct RoutineHandle;

// One method a script allows to be called by name after a delay ("NextStep", "UpdateStep").
struct InvokableMethod {
    std::string_view name;
    void (*call)(NodeScript&);
};

// Builds an InvokableMethod for a member function of a script class.
template <auto Method>
constexpr InvokableMethod Invokable(std::string_view name) {
    return InvokableMethod{name, [](NodeScript& script) {
                               using Class = typename detail::MemberClass<decltype(Method)>::type;
                               (static_cast<Class&>(script).*Method)();
                           }};
}

class NodeScript : public EngineObject, public GameCodeTarget {
public:
    NodeScript() = default;
    ~NodeScript() override = default;

    // Scripts start on a cache line: the every-frame passes read a script's vtable pointer and
    // its state flags, and its hook usually its first fields; all of them then share one line.
    static constexpr std::size_t kAlignment = 64;
    static void* operator new(std::size_t size) {
        return ::operator new (size, std::align_val_t{kAlignment});
    }
    // The unsized form: sized deallocation is not on by default in every compiler the project
    // builds with (clang before 19), and the allocator needs only the alignment.
    static void operator delete(void* memory) {
        ::operator delete (memory, std::align_val_t{kAlignment});
    }

    // The node this script is attached to. Valid for as long as the script is alive.
    SceneNode& Node() const { return *m_node; }
    Engine& GetEngine() const;

    // The registered type name, e.g. "GameManager".
    std::string_view TypeName() const { return m_type->name; }
    const ScriptTypeInfo& Type() const { return *m_type; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and its OnEnabled has run.
    bool IsActiveAndEnabled() const { return (m_hookState & kEnabledState) != 0; }

    // Serialized and inspected fields, declared once per script type. Derived scripts call their
    // base's VisitFields first.
    virtual void VisitFields(FieldVisitor& visitor);

    // The methods that may be called by name; see CallLater.
    virtual std::span<const InvokableMethod> InvokableMethods() const { return {}; }

    // --- deferred work -------------------------------------------------------------------------
    // Starts a routine on this script: it runs at once up to its first wait. Refused, with an
    // error line, while the node is inactive.
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls the named method (one of InvokableMethods) after `seconds` of game time. An unknown
    // name is reported in the log and nothing is scheduled.
    void CallLater(std::string_view method, float seconds);
    void CancelCall(std::string_view method);
    void CancelAllCalls();
    bool IsCallPending(std::string_view method) const;

    // --- lifecycle hooks -----------------------------------------------------------------------
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnBeforeFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // "GameManager on node 'Level/Manager'".
    std::string DescribeForLog() const override;
    // "Manager (GameManager)".
    std::string DescribeObject() const override;

private:
    friend class SceneNode;
    friend class Engine;
    friend class ScriptRegistry;

    SceneNode* m_node = nullptr;
    const ScriptTypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_startQueued = false;
    // Enabled on an active node with its OnEnabled run; its OnBeforeFirstFrame run. One byte, so
    // that the every-frame passes test both with one load.
    static constexpr std::uint8_t kEnabledState = 1;
    static constexpr std::uint8_t kStarted = 2;
    static constexpr std::uint8_t kRunsFrameHooks = kEnabledState | kStarted;
    std::uint8_t m_hookState = 0;
    bool EnabledState() const { return (m_hookState & kEnabledState) != 0; }
    bool Started() const { return (m_hookState & kStarted) != 0; }
    bool RunsFrameHooks() const { return m_hookState == kRunsFrameHooks; }
};

template <class T>
const ScriptTypeInfo& ScriptTypeInfo::Of() {
    static_assert(ScriptType<T>, "a script type names itself with TUFT_SCRIPT(Type)");
    static const ScriptTypeInfo info = [] {
        ScriptTypeInfo i;
        i.name = T::kScriptName;
        // A hook counts as overridden when T's member is no longer NodeScript's own.
        using Base = NodeScript;
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Base::OnFrame)>) {
            i.hooks |= static_cast<std::uint8_t>(ScriptHook::Frame);
        }
        if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep),
                                      decltype(&Base::OnPhysicsStep)>) {
            i.hooks |= static_cast<std::uint8_t>(ScriptHook::PhysicsStep);
        }
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), decltype(&Base::OnLateFrame)>) {
            i.hooks |= static_cast<std::uint8_t>(ScriptHook::LateFrame);
        }
        return i;
    }();
    return info;
}

// Handles to scripts are the usual way one script refers to another.
template <class T>
using ScriptRef = Handle<T>;

} // namespace platform
