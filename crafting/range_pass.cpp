// The linear form of the world-space pass; see range_pass.h for the result it keeps.
#include "crafting/range_pass.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace crafting {

namespace {

// Float equality as bits: -0 becomes +0 so the two compare equal, as they do as floats. Copied
// rather than std::bit_cast, which the browser's standard library does not have.
std::uint32_t KeyBits(float value) {
    const float key = value == 0.0f ? 0.0f : value;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &key, sizeof bits);
    return bits;
}

// Multiplication spreads differences toward the high bits, while the table picks a slot from the
// low ones, so the shifts fold the high bits back down. A collision costs only extra probes, since
// lookups compare all three components.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    std::uint32_t h = x * 0x9E3779B1u ^ (y * 0x85EBCA77u) ^ (z * 0xC2B2AE3Du);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

bool HasNaN(const platform::Vec3& v) {
    return v.x != v.x || v.y != v.y || v.z != v.z;
}

} // namespace

// NaN has to be turned away here because keys are compared as bits, and two identical NaN patterns
// would match where floats would not. The empty test keeps the mask below from wrapping around.
int RangePassScratch::Find(const platform::Vec3& value) const {
    if (m_slots.empty() || HasNaN(value)) {
        return -1;
    }
    const std::uint32_t x = KeyBits(value.x);
    const std::uint32_t y = KeyBits(value.y);
    const std::uint32_t z = KeyBits(value.z);
    const std::size_t mask = m_slots.size() - 1;
    // The loop has no end test of its own: it relies on the table being at most half full, so a
    // free slot is always reached.
    for (std::size_t s = Hash(x, y, z) & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.key < 0) {
            return -1;
        }
        if (slot.x == x && slot.y == y && slot.z == z) {
            return slot.key;
        }
    }
}

// Numbers distinct values 0, 1, 2 in order of first appearance. No NaN test is needed: a NaN
// vertex has a NaN distance, which fails the reach comparison, so it is never selected.
int RangePassScratch::FindOrAdd(const platform::Vec3& value) {
    const std::uint32_t x = KeyBits(value.x);
    const std::uint32_t y = KeyBits(value.y);
    const std::uint32_t z = KeyBits(value.z);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = Hash(x, y, z) & mask;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.key < 0) {
            slot = Slot{x, y, z, static_cast<int>(m_keyCount++)};
            return slot.key;
        }
        if (slot.x == x && slot.y == y && slot.z == z) {
            return slot.key;
        }
    }
}

void RangePassScratch::BuildKeys(std::span<const platform::Vec3> values) {
    // At most half full, so probes stay short.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, m_selected.size() * 2));
    // Twenty selected vertices ask for 40 slots and get 64, the next power of two, which the masks
    // in both lookups depend on.
    m_slots.assign(capacity, Slot{});
    m_keyCount = 0;
    m_keyOfSelected.resize(m_selected.size());
    for (std::size_t e = 0; e < m_selected.size(); ++e) {
        m_keyOfSelected[e] = FindOrAdd(values[static_cast<std::size_t>(m_selected[e])]);
    }

    // Counting sort of the selected indices by key keeps each group in index order.
    m_groupStart.assign(m_keyCount + 1, 0);
    // Counts are stored one place up so that the running sum turns them into start offsets. Keys
    // 0, 1, 0, 2 give 0, 2, 1, 1 and then 0, 2, 3, 4: key 0 owns places 0 and 1, key 1 place 2,
    // key 2 place 3.
    for (const int key : m_keyOfSelected) {
        ++m_groupStart[static_cast<std::size_t>(key) + 1];
    }
    for (std::size_t k = 0; k < m_keyCount; ++k) {
        m_groupStart[k + 1] += m_groupStart[k];
    }
    m_groupCursor.assign(m_groupStart.begin(), m_groupStart.end() - 1);
    m_groupIndices.resize(m_selected.size());
    for (std::size_t e = 0; e < m_selected.size(); ++e) {
        const auto key = static_cast<std::size_t>(m_keyOfSelected[e]);
        m_groupIndices[static_cast<std::size_t>(m_groupCursor[key]++)] = m_selected[e];
    }
    // Filling the groups moved each cursor to its group's end; they are rewound for
    // TakeFirstHolder to consume.
    m_groupCursor.assign(m_groupStart.begin(), m_groupStart.end() - 1);

    // The outer vector only grows, and clearing a heap keeps its storage, so later passes can
    // reuse it.
    if (m_arrived.size() < m_keyCount) {
        m_arrived.resize(m_keyCount);
    }
    for (std::size_t k = 0; k < m_keyCount; ++k) {
        m_arrived[k].clear();
    }
}

// Merges two ordered sources, the key's original group and the heap of later arrivals, by taking
// the smaller front. With 7 next in the group and 3 on the heap, 3 is returned and the group's
// cursor stays.
int RangePassScratch::TakeFirstHolder(int key) {
    const auto k = static_cast<std::size_t>(key);
    int& cursor = m_groupCursor[k];
    const bool hasGroup = cursor < m_groupStart[k + 1];
    std::vector<int>& arrived = m_arrived[k];
    const bool hasArrived = !arrived.empty();
    if (hasArrived &&
        (!hasGroup || arrived.front() < m_groupIndices[static_cast<std::size_t>(cursor)])) {
        std::pop_heap(arrived.begin(), arrived.end(), std::greater<>());
        const int index = arrived.back();
        arrived.pop_back();
        return index;
    }
    if (hasGroup) {
        return m_groupIndices[static_cast<std::size_t>(cursor++)];
    }
    return -1;
}

void RangePassScratch::AddHolder(int key, int index) {
    std::vector<int>& arrived = m_arrived[static_cast<std::size_t>(key)];
    arrived.push_back(index);
    std::push_heap(arrived.begin(), arrived.end(), std::greater<>());
}

void RangePass(std::span<platform::Vec3> displaced, std::span<const platform::Vec3> target,
               const platform::Mat4& localToWorld, const platform::Mat4& worldToLocal,
               platform::Vec3 center, float range, float t, RangePassScratch& scratch) {
    if (target.size() < displaced.size()) {
        throw std::invalid_argument("the target mesh has fewer vertices than the deformed mesh");
    }
    scratch.m_selected.clear();
    for (std::size_t i = 0; i < displaced.size(); ++i) {
        const platform::Vec3 world = localToWorld.MultiplyPoint3x4(displaced[i]);
        // The reach is squared: a range of 4 selects vertices up to 2 world units away.
        if ((world - center).SqrMagnitude() <= range) {
            scratch.m_selected.push_back(static_cast<int>(i));
        }
    }
    if (scratch.m_selected.empty()) {
        return;
    }
    scratch.BuildKeys(displaced);

    // There is one turn per selected vertex, not per distinct value. If vertices 4 and 9 share a
    // value, the first turn moves 4 and the second moves 9, unless 4 landed exactly on that value
    // again, in which case 4 moves twice.
    for (std::size_t e = 0; e < scratch.m_selected.size(); ++e) {
        const int index = scratch.TakeFirstHolder(scratch.m_keyOfSelected[e]);
        if (index < 0) {
            continue; // cannot happen for a value that was selected; kept as a guard
        }
        const auto i = static_cast<std::size_t>(index);
        const platform::Vec3 w = localToWorld.MultiplyPoint3x4(displaced[i]);
        const platform::Vec3 g = localToWorld.MultiplyPoint3x4(target[i]);
        // The blend is done in world space, then converted back because the array holds node-local
        // positions.
        displaced[i] = worldToLocal.MultiplyPoint3x4(w + (g - w) * t);
        // Only values selected at the start have keys. A vertex landing on any other value is
        // dropped from tracking, since no later turn asks for it.
        const int arrivedKey = scratch.Find(displaced[i]);
        if (arrivedKey >= 0) {
            scratch.AddHolder(arrivedKey, index);
        }
    }
}

} // namespace crafting
