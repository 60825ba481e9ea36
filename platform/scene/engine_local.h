// Per-engine storage for the state that scripts reach through static accessors: singleton caches,
// static events, static counters.
//
// Game code declares such state as `static inline EngineLocal<T> s_Thing;`. Each engine holds its
// own T for every EngineLocal, created on first use, so a fresh engine starts every static afresh
// and tests never leak into each other. The slot index is fixed when the EngineLocal is constructed
// (at static initialisation), so a read is an index into the current engine's slot table.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Engine;

namespace detail {

std::size_t NextEngineLocalSlot();

// The current engine's slot table; defined with the engine.
class EngineLocalTable {
public:
    template <class T, class Make>
    T& Get(std::size_t slot, Make&& make) {
        if (slot >= m_slots.size()) {
            m_slots.resize(slot + 1);
        }
        auto& holder = m_slots[slot];
        if (!holder) {
            holder = std::make_unique<Holder<T>>(make());
        }
        return static_cast<Holder<T>&>(*holder).value;
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        explicit Holder(T v) : value(std::move(v)) {}
        T value;
    };
    std::vector<std::unique_ptr<HolderBase>> m_slots;
};

EngineLocalTable& CurrentEngineLocals();

} // namespace detail

template <class T>
class EngineLocal {
public:
    // `make` builds the value for each engine (for instance an event holding one empty handler).
    using Make = T (*)();

    EngineLocal() : m_slot(detail::NextEngineLocalSlot()), m_make(&DefaultMake) {}
    explicit EngineLocal(Make make) : m_slot(detail::NextEngineLocalSlot()), m_make(make) {}

    T& Get() const { return detail::CurrentEngineLocals().Get<T>(m_slot, m_make); }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

private:
    static T DefaultMake() { return T{}; }
    std::size_t m_slot;
    Make m_make;
};

} // namespace platform
