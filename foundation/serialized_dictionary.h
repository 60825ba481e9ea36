// SerializedDictionary<K, V>: the keyed table content is authored in. At run time it is a
// dictionary (lookup, insert or overwrite, membership, enumeration in insertion order); the engine
// stores and restores it as two parallel lists, `keyData` and `valueData`, through the
// before-store and after-restore callbacks of the field declarations.
//
// Reading a key the table does not hold throws the engine's MissingKeyError (logged by the engine
// where it called game code), which is how "a missing table entry stops the operation" comes true.
#pragma once

#include "platform/core/errors.h"
#include "platform/core/game_code_boundary.h"
#include "platform/log/log.h"
#include "platform/serialization/field_visitor.h"

#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace foundation {

namespace detail {

// Keys are hashed by value; references (handles) by the object they name.
template <class K>
struct KeyHash {
    std::size_t operator()(const K& key) const {
        if constexpr (std::is_enum_v<K>) {
            return std::hash<std::underlying_type_t<K>>{}(
                static_cast<std::underlying_type_t<K>>(key));
        } else if constexpr (requires { key.Identity(); }) {
            return std::hash<const void*>{}(key.Identity());
        } else {
            return std::hash<K>{}(key);
        }
    }
};

// A destroyed node stays the same key: references compare by the object they were set to.
template <class K>
struct KeyEqual {
    bool operator()(const K& a, const K& b) const {
        if constexpr (requires { a.Identity(); }) {
            return a.Identity() == b.Identity();
        } else {
            return a == b;
        }
    }
};

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<K, std::string>) {
        return std::string(key);
    } else {
        return "(key)";
    }
}

} // namespace detail

template <class K, class V>
class SerializedDictionary {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    // --- the dictionary ------------------------------------------------------------------------
    std::size_t Count() const { return m_entries.size(); }
    bool ContainsKey(const K& key) const { return m_index.find(key) != m_index.end(); }

    // The value under `key`; throws MissingKeyError when absent.
    V& At(const K& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) {
            throw platform::MissingKeyError("the key " + detail::KeyText(key) +
                                            " is not in the table");
        }
        return m_entries[it->second].second;
    }
    const V& At(const K& key) const { return const_cast<SerializedDictionary&>(*this).At(key); }
    V& operator[](const K& key) { return At(key); }

    // Inserts or overwrites.
    void Set(const K& key, V value) {
        const auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_entries[it->second].second = std::move(value);
            return;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
    }

    // Adds a new entry; throws when the key is already there (a dictionary's add).
    void Add(const K& key, V value) {
        if (ContainsKey(key)) {
            throw platform::IndexOutOfRangeError("the key " + detail::KeyText(key) +
                                                 " is already in the table");
        }
        Set(key, std::move(value));
    }

    V* TryGetValue(const K& key) {
        const auto it = m_index.find(key);
        return it != m_index.end() ? &m_entries[it->second].second : nullptr;
    }

    bool Remove(const K& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) {
            return false;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        Reindex();
        return true;
    }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // Enumeration, in insertion order.
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    // --- stored form ---------------------------------------------------------------------------
    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "keyData", keyData);
        platform::Field(visitor, "valueData", valueData);
    }

    // Before the engine stores it: the two lists become the table's entries in enumeration order.
    void OnBeforeStore() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : m_entries) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // After the engine restores it: the table is rebuilt from the lists, a repeated key keeping
    // its last value. Values beyond the keys are ignored; keys beyond the values end the restore
    // with an index-out-of-range error in the log, the remaining keys not entered.
    void OnAfterRestore() {
        Clear();
        for (std::size_t i = 0; i < keyData.size(); ++i) {
            if (i >= valueData.size()) {
                platform::ReportGameCodeError(
                    std::make_exception_ptr(platform::IndexOutOfRangeError(
                        "valueData has " + std::to_string(valueData.size()) + " entries, keyData " +
                        std::to_string(keyData.size()))),
                    "restoring a keyed table", std::string_view{});
                return;
            }
            Set(keyData[i], valueData[i]);
        }
    }

private:
    void Reindex() {
        m_index.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            m_index.emplace(m_entries[i].first, i);
        }
    }

    std::vector<std::pair<K, V>> m_entries;
    std::unordered_map<K, std::size_t, detail::KeyHash<K>, detail::KeyEqual<K>> m_index;
};

} // namespace foundation
