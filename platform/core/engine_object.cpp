// The identity table behind EngineObject and Handle: slots taken and given back under one mutex,
// a free list of given-back slots, and growth that never frees an array a reader may still hold.
#include "platform/core/engine_object.h"

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::detail {

namespace {

using Generation = std::atomic<std::uint32_t>;

// Everything a writer touches, behind the mutex. Generations are read without it
// (engine_object.h).
struct TableState {
    std::mutex mutex;
    std::size_t capacity = 0; // slots in the current arrays
    std::size_t used = 0;     // slots handed out at least once, slot 0 included
    std::size_t live = 0;
    std::vector<std::uint32_t> free;
    // The object in each slot, or null; only ever read under the mutex.
    std::vector<EngineObject*> objects;
    // Every generation array the table outgrew, kept until the process ends (their sizes add up
    // to less than the current one): a reader that loaded the old address just before a growth
    // still reads valid memory.
    std::vector<std::unique_ptr<Generation[]>> arrays;
};

TableState& State() {
    // Never destroyed: objects with static storage may be destroyed after this file's statics.
    static TableState* const state = new TableState();
    return *state;
}

} // namespace

Generation IdentityTable::s_firstGenerations[IdentityTable::kFirstCapacity];
constinit std::atomic<Generation*> IdentityTable::s_generations{IdentityTable::s_firstGenerations};

IdentityTable::Taken IdentityTable::Take(EngineObject* object) {
    TableState& state = State();
    const std::lock_guard lock(state.mutex);
    Generation* generations = s_generations.load(std::memory_order_relaxed);
    if (state.capacity == 0) {
        state.capacity = kFirstCapacity;
        state.used = 1; // slot 0 stays the default handles' slot
        state.objects.assign(kFirstCapacity, nullptr);
    }
    std::uint32_t slot = 0;
    if (!state.free.empty()) {
        slot = state.free.back();
        state.free.pop_back();
    } else {
        if (state.used == state.capacity) {
            const std::size_t grown = state.capacity * 2;
            auto bigger = std::make_unique<Generation[]>(grown);
            for (std::size_t i = 0; i < state.capacity; ++i) {
                bigger[i].store(generations[i].load(std::memory_order_relaxed),
                                std::memory_order_relaxed);
            }
            generations = bigger.get();
            state.arrays.push_back(std::move(bigger));
            state.objects.resize(grown, nullptr);
            state.capacity = grown;
            // Release: a reader that sees the new array sees the copied generations in it.
            s_generations.store(generations, std::memory_order_release);
        }
        slot = static_cast<std::uint32_t>(state.used++);
    }
    state.objects[slot] = object;
    ++state.live;
    return {slot, generations[slot].load(std::memory_order_relaxed)};
}

bool IdentityTable::Give(std::uint32_t slot, std::uint32_t generation) {
    TableState& state = State();
    const std::lock_guard lock(state.mutex);
    Generation& current = s_generations.load(std::memory_order_relaxed)[slot];
    if (slot == 0 || current.load(std::memory_order_relaxed) != generation) {
        return false; // already given back
    }
    state.objects[slot] = nullptr;
    current.store(generation + 1, std::memory_order_relaxed);
    --state.live;
    // A slot about to wrap around would let handles from 2^32 lives ago match again: retire it.
    if (generation + 1 != std::numeric_limits<std::uint32_t>::max()) {
        state.free.push_back(slot);
    }
    return true;
}

EngineObject* IdentityTable::ObjectAt(std::uint32_t slot) {
    TableState& state = State();
    const std::lock_guard lock(state.mutex);
    return slot < state.objects.size() ? state.objects[slot] : nullptr;
}

std::size_t IdentityTable::LiveCount() {
    TableState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.live;
}

} // namespace platform::detail
