// The base of every object the engine owns and game code refers to (nodes, scripts, assets), and
// the weak handle through which every such reference is held.
//
// Every live object holds a slot of one identity table: {the object, a generation}, the generations
// kept in a dense array of their own since they are all a handle reads. A handle keeps
// {slot, generation, pointer}; it reads as the object while the slot still carries the handle's
// generation. Destroying the object bumps the slot's generation and gives the slot back for reuse,
// so every handle reads as none from then on, even after another object took the slot: that is the
// engine's liveness test. A plain pointer that can dangle is never kept across frames; game code
// keeps `Handle<T>`. Get() is one indexed load and a compare; a handle is trivially copyable.
//
// The table is process-wide, not per engine: handles and objects outlive the engine that was
// current when they were made (tests make a fresh engine per case, assets exist without one), and
// a handle must keep reading as none after its engine went. It is also shared between threads:
// mesh files are decoded ahead of use on a worker thread (platform/content/pending_mesh_file.cpp),
// which creates and destroys meshes there while the main thread makes and reads handles. So taking
// and giving back a slot (object creation and destruction, never per frame) holds a mutex, and the
// table grows by whole chunks that never move or go away. Reading a handle takes no lock: a slot
// is only written by whoever creates or destroys the one object holding it (an atomic store, so a
// read racing with it is merely early or late), a thread reads a slot only through a handle to an
// object it was handed (which orders the slot's chunk before the read), and using an object on
// one thread while another destroys it is a fault of its own.
#pragma once

#include "platform/core/errors.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

class EngineObject;

namespace detail {

// The engine's identity allocator (engine_object.cpp).
class IdentityTable {
public:
    struct Taken {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    // A free slot (reused first, newest freed first), now naming `object`.
    static Taken Take(EngineObject* object);
    // Gives the slot back if it still carries `generation`; returns whether it did. A slot whose
    // generation would wrap around is retired instead, so that no old handle ever matches again.
    static bool Give(std::uint32_t slot, std::uint32_t generation);
    // The current generation of a slot.
    static std::uint32_t GenerationOf(std::uint32_t slot) {
        return s_chunks[slot >> kChunkBits].load(std::memory_order_relaxed)[slot & kChunkMask].load(
            std::memory_order_relaxed);
    }
    // The object holding a slot, or null; for tests and diagnostics.
    static EngineObject* ObjectAt(std::uint32_t slot);
    // Slots in use, for tests and diagnostics.
    static std::size_t LiveCount();

    // Slots come in chunks that never move, so a generation a handle reads is never copied
    // elsewhere by another thread; the first chunk is static, so that slot 0 (read by default
    // handles, never handed out) exists from the start.
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;
    static constexpr std::uint32_t kMaxChunks = 1u << 14; // 67 million objects alive at most

private:
    using Generation = std::atomic<std::uint32_t>;
    static Generation s_firstChunk[kChunkSize];
    static std::atomic<Generation*> s_chunks[kMaxChunks];
};

} // namespace detail

class EngineObject {
public:
    EngineObject() {
        const detail::IdentityTable::Taken taken = detail::IdentityTable::Take(this);
        m_slot = taken.slot;
        m_generation = taken.generation;
    }
    virtual ~EngineObject() { MarkDestroyed(); }

    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // False once the object was destroyed (handles read as none), even while its memory is kept
    // until the end of the current engine pass.
    bool IsAlive() const { return detail::IdentityTable::GenerationOf(m_slot) == m_generation; }

    // A short text form for log lines: the name and the kind, e.g. "Boot (SceneNode)".
    virtual std::string DescribeObject() const = 0;

protected:
    // Every handle to this object reads as none from now on; its slot goes back to the table.
    // Calling it again does nothing.
    void MarkDestroyed() { detail::IdentityTable::Give(m_slot, m_generation); }

private:
    template <class T>
    friend class Handle;
    // Kept after destruction: a handle set to a destroyed object still names it (Identity) and
    // reads as none, since the slot has moved on to a later generation.
    std::uint32_t m_slot;
    std::uint32_t m_generation;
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
            *this = Handle();
            return;
        }
        const EngineObject& base = *static_cast<const EngineObject*>(object);
        m_slot = base.m_slot;
        m_generation = base.m_generation;
        m_object = object;
    }

    // The target, or nullptr when none.
    T* Get() const {
        return detail::IdentityTable::GenerationOf(m_slot) == m_generation ? m_object : nullptr;
    }

    explicit operator bool() const { return Get() != nullptr; }

    // The object this handle was set to, alive or not: a stable identity for hashing and keyed
    // tables. Never dereference it; use Get().
    const void* Identity() const { return static_cast<const void*>(m_object); }

    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }

    T& Require() const {
        T* object = Get();
        if (object == nullptr) {
            throw MissingReferenceError(m_object != nullptr
                                            ? "the object this reference names was destroyed"
                                            : "the reference is not set");
        }
        return *object;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    // Slot 0 is never handed out: a default handle reads it and finds no object of its own.
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
    T* m_object = nullptr;
};

} // namespace platform
