// The in-memory prefs backend.
#include "platform/storage/memory_prefs_backend.h"

namespace platform {

// Serves prefs from an ordered map, filled by the constructor or by Write, where a later entry
// replaces an earlier one with the same key; the two factories differ from plain construction only
// in the reason and flag they set afterwards.
MemoryPrefsBackend::MemoryPrefsBackend(const std::vector<PrefsEntry>& initial) {
    for (const PrefsEntry& entry : initial) {
        m_entries.insert_or_assign(entry.key, entry.value);
    }
}

std::unique_ptr<MemoryPrefsBackend> MemoryPrefsBackend::InsteadOfFile(std::string reason) {
    auto backend = std::make_unique<MemoryPrefsBackend>();
    backend->m_insteadOfFile = std::move(reason);
    // Set only here: the map is empty because the file went unread, so a missing key does not mean
    // that nothing was saved.
    backend->m_startedFromTheSaves = false;
    return backend;
}

std::unique_ptr<MemoryPrefsBackend>
MemoryPrefsBackend::CopyOfUnwritableFile(const std::vector<PrefsEntry>& entries,
                                         std::string reason) {
    auto backend = std::make_unique<MemoryPrefsBackend>(entries);
    backend->m_insteadOfFile = std::move(reason);
    return backend;
}

std::vector<PrefsEntry> MemoryPrefsBackend::LoadAll() {
    std::vector<PrefsEntry> entries;
    entries.reserve(m_entries.size());
    for (const auto& [key, value] : m_entries) {
        entries.push_back({key, value});
    }
    return entries;
}

bool MemoryPrefsBackend::Write(std::string_view key, const PrefsValue& value) {
    // The map's std::less<> lets find take the string_view directly, so a std::string key is built
    // only for a new entry.
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->second = value;
    } else {
        m_entries.emplace(std::string(key), value);
    }
    return true;
}

bool MemoryPrefsBackend::Erase(std::string_view key) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        m_entries.erase(it);
    }
    return true;
}

bool MemoryPrefsBackend::EraseAll() {
    m_entries.clear();
    return true;
}

} // namespace platform
