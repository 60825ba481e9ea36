// The base of every object the engine owns and game code refers to (nodes, scripts, assets), and
// the weak handle through which every such reference is held.
//
// An object carries a life token shared with the handles that name it. Destroying the object
// clears the token, so every handle reads as none from then on: that is the engine's liveness test.
// A plain pointer that can dangle is never kept across frames; game code keeps `Handle<T>`.
#pragma once

#include "platform/core/errors.h"

#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class EngineObject;

namespace detail {
struct LifeToken {
    EngineObject* object;
};
} // namespace detail

class EngineObject {
public:
    EngineObject() : m_token(std::make_shared<detail::LifeToken>(detail::LifeToken{this})) {}
    virtual ~EngineObject() { MarkDestroyed(); }

    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // False once the object was destroyed (handles read as none), even while its memory is kept
    // until the end of the current engine pass.
    bool IsAlive() const { return m_token->object != nullptr; }

    // A short text form for log lines: the name and the kind, e.g. "Boot (SceneNode)".
    virtual std::string DescribeObject() const = 0;

protected:
    // Clears the token: every handle to this object reads as none from now on.
    void MarkDestroyed() { m_token->object = nullptr; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<detail::LifeToken> m_token;
};

// A weak reference to an engine object of type T. Reads as none when never set or when its target
// was destroyed. `->` and `*` on a none handle throw the engine's MissingReferenceError.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        if (object == nullptr) {
            m_token.reset();
            m_object = nullptr;
            return;
        }
        m_token = static_cast<const EngineObject*>(object)->m_token;
        m_object = object;
    }

    // The target, or nullptr when none.
    T* Get() const { return m_token && m_token->object != nullptr ? m_object : nullptr; }

    explicit operator bool() const { return Get() != nullptr; }

    // The object this handle was set to, alive or not: a stable identity for hashing and keyed
    // tables. Never dereference it; use Get().
    const void* Identity() const { return m_token ? static_cast<const void*>(m_object) : nullptr; }

    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }

    T& Require() const {
        T* object = Get();
        if (object == nullptr) {
            throw MissingReferenceError(m_token ? "the object this reference names was destroyed"
                                                : "the reference is not set");
        }
        return *object;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::LifeToken> m_token;
    T* m_object = nullptr;
};

} // namespace platform
