// `IdentityMap<V>`: a small map from an object's identity (its address, never dereferenced) to a
// value, that allocates only when it outgrows its largest size so far. Inserting and erasing the
// same few keys again and again, as the runner does with the rest points of punched nodes, costs
// no allocation once warm.
//
// Open addressing with linear probing over a power-of-two table at most half full; erasing shifts
// the entries behind back into the hole, so there are no tombstones and a probe ends at the first
// empty place. Relies on the standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class V>
class IdentityMap {
public:
    // The value under `key`, or null.
    V* Find(const void* key) {
        if (m_count == 0 || key == nullptr) {
            return nullptr;
        }
        for (std::size_t i = Home(key);; i = Next(i)) {
            if (m_entries[i].key == key) {
                return &m_entries[i].value;
            }
            if (m_entries[i].key == nullptr) {
                return nullptr;
            }
        }
    }

    // The value under `key`, made with V{} when absent. The reference holds until the next insert.
    V& operator[](const void* key) {
        if (V* found = Find(key)) {
            return *found;
        }
        if ((m_count + 1) * 2 > m_entries.size()) {
            Grow();
        }
        std::size_t i = Home(key);
        while (m_entries[i].key != nullptr) {
            i = Next(i);
        }
        m_entries[i].key = key;
        m_entries[i].value = V{};
        ++m_count;
        return m_entries[i].value;
    }

    void Erase(const void* key) {
        if (Find(key) == nullptr) {
            return;
        }
        std::size_t hole = Home(key);
        while (m_entries[hole].key != key) {
            hole = Next(hole);
        }
        // Move back every entry of the run behind the hole that may live there.
        for (std::size_t i = Next(hole); m_entries[i].key != nullptr; i = Next(i)) {
            const std::size_t home = Home(m_entries[i].key);
            // Whether `home` lies cyclically in (hole, i]: then the entry stays.
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (!stays) {
                m_entries[hole] = m_entries[i];
                hole = i;
            }
        }
        m_entries[hole].key = nullptr;
        m_entries[hole].value = V{};
        --m_count;
    }

    std::size_t Size() const { return m_count; }

private:
    struct Entry {
        const void* key = nullptr;
        V value{};
    };

    std::size_t Home(const void* key) const {
        // Fibonacci hashing of the address: its low bits are alignment and carry nothing.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) &
               (m_entries.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_entries.size() - 1); }

    void Grow() {
        std::vector<Entry> old = std::move(m_entries);
        m_entries.assign(old.empty() ? 8 : old.size() * 2, Entry{});
        m_count = 0;
        for (const Entry& entry : old) {
            if (entry.key != nullptr) {
                (*this)[entry.key] = entry.value;
            }
        }
    }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
};

} // namespace platform
