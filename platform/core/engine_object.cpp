// The identity table behind EngineObject and Handle: slots taken and given back under one mutex,
// a free list of given-back slots, and growth by chunks that never move.
#include "platform/core/engine_object.h"

#include <limits>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform::detail {

namespace {

// Everything a writer touches, behind the mutex. Generations are read without it
// (engine_object.h).
struct TableState {
    std::mutex mutex;
    std::size_t used = 1; // slots handed out at least once; slot 0 stays the default handles'
    std::size_t live = 0;
    std::vector<std::uint32_t> free;
    // The object in each slot, or null; only ever read under the mutex.
    std::vector<EngineObject*> objects = std::vector<EngineObject*>(IdentityTable::kChunkSize);
};

TableState& State() {
    // Never destroyed: objects with static storage may be destroyed after this file's statics.
    static TableState* const state = new TableState();
    return *state;
}

} // namespace

IdentityTable::Generation IdentityTable::s_firstChunk[IdentityTable::kChunkSize];
constinit std::atomic<IdentityTable::Generation*>
    IdentityTable::s_chunks[IdentityTable::kMaxChunks] = {IdentityTable::s_firstChunk};

IdentityTable::Taken IdentityTable::Take(EngineObject* object) {
    TableState& state = State();
    const std::lock_guard lock(state.mutex);
    std::uint32_t slot = 0;
    if (!state.free.empty()) {
        slot = state.free.back();
        state.free.pop_back();
    } else {
        if (state.used == std::size_t{kMaxChunks} * kChunkSize) {
            throw std::length_error("too many engine objects alive at once");
        }
        slot = static_cast<std::uint32_t>(state.used++);
        if ((slot & kChunkMask) == 0) {
            // Zeroed generations; published before any handle can name a slot in the chunk.
            s_chunks[slot >> kChunkBits].store(new Generation[kChunkSize](),
                                               std::memory_order_release);
            state.objects.resize(state.objects.size() + kChunkSize, nullptr);
        }
    }
    state.objects[slot] = object;
    ++state.live;
    const Generation& generation =
        s_chunks[slot >> kChunkBits].load(std::memory_order_relaxed)[slot & kChunkMask];
    return {slot, generation.load(std::memory_order_relaxed)};
}

bool IdentityTable::Give(std::uint32_t slot, std::uint32_t generation) {
    TableState& state = State();
    const std::lock_guard lock(state.mutex);
    Generation& current =
        s_chunks[slot >> kChunkBits].load(std::memory_order_relaxed)[slot & kChunkMask];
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
