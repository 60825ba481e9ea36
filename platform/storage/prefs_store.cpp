// The prefs store: an in-memory copy of the entries in front of a write-through backend.
#include "platform/storage/prefs_store.h"

#include "platform/log/log.h"
#include "platform/storage/open_prefs_backend.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform {

// Answers reads from a map filled once from the backend, and passes changes on to both. The typed
// getters share Lookup and then check which alternative the variant holds; the GetSaved pair also
// reports a wrong type through WarnOnce. The typed setters all end in Set, whose result is the
// backend's answer, while the map takes the new value even when the backend refuses it.
PrefsStore::PrefsStore(const std::filesystem::path& folder)
    : PrefsStore(OpenPrefsBackend(folder)) {}

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : m_backend(std::move(backend)) {
    if (!m_backend) {
        throw std::invalid_argument("PrefsStore needs a backend");
    }
    // The SQLite backend gives its loaded entries away on the first LoadAll, so a second call
    // would return none. Should a key be listed twice, the last entry wins.
    for (PrefsEntry& entry : m_backend->LoadAll()) {
        m_entries.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
}

// The pointer leads into m_entries and dangles once that entry is erased, so the callers here copy
// the value out before returning.
const PrefsValue* PrefsStore::Lookup(std::string_view key) const {
    const auto it = m_entries.find(key);
    return it != m_entries.end() ? &it->second : nullptr;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const PrefsValue* value = Lookup(key);
    // With "3" saved as a string, GetInt(key, 5) gives 5 and logs nothing, unlike GetSavedInt.
    const auto* i = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return i != nullptr ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefsValue* value = Lookup(key);
    const auto* f = value != nullptr ? std::get_if<float>(value) : nullptr;
    return f != nullptr ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefsValue* value = Lookup(key);
    const auto* s = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return s != nullptr ? *s : std::string(defaultValue);
}

namespace {

// What a value read as the wrong type is, for the warning.
std::string TypeName(const PrefsValue& value) {
    return std::string(ToString(TypeOf(value)));
}

} // namespace

// An absent key is silent; only a wrong type warns. Not const, because WarnOnce records the key.
std::int32_t PrefsStore::GetSavedInt(std::string_view key, std::int32_t defaultValue) {
    const PrefsValue* value = Lookup(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const auto* i = std::get_if<std::int32_t>(value)) {
        return *i;
    }
    WarnOnce(key, "PrefsStore: the saved '" + std::string(key) + "' is a " + TypeName(*value) +
                      ", not an int; it reads as " + std::to_string(defaultValue) +
                      " and is kept until it is next saved");
    return defaultValue;
}

// Shares the set of warned keys with GetSavedInt, so a key already reported there stays quiet
// here.
std::string PrefsStore::GetSavedString(std::string_view key, std::string_view defaultValue) {
    const PrefsValue* value = Lookup(key);
    if (value == nullptr) {
        return std::string(defaultValue);
    }
    if (const auto* s = std::get_if<std::string>(value)) {
        return *s;
    }
    WarnOnce(key, "PrefsStore: the saved '" + std::string(key) + "' is a " + TypeName(*value) +
                      ", not a string; it reads as \"" + std::string(defaultValue) +
                      "\" and is kept until it is next saved");
    return std::string(defaultValue);
}

void PrefsStore::WarnOnce(std::string_view key, const std::string& warning) {
    // The set holds keys, not texts: a different warning for the same key is dropped too, even
    // after the key is saved again or deleted.
    if (m_warned.insert(std::string(key)).second) {
        Log::Warning(warning);
    }
}

std::optional<PrefsValue> PrefsStore::Find(std::string_view key) const {
    const PrefsValue* value = Lookup(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return *value;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Lookup(key) != nullptr;
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, value);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    return Set(key, value);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    // A string_view does not convert implicitly to the variant's std::string, so the copy is
    // spelled out.
    return Set(key, std::string(value));
}

bool PrefsStore::Set(std::string_view key, PrefsValue value) {
    // Tested before the backend or the map is touched. SQLite turns a bound NaN into NULL, which
    // the table's NOT NULL value column refuses; infinities pass this test.
    if (const auto* f = std::get_if<float>(&value); f != nullptr && std::isnan(*f)) {
        Log::Error("PrefsStore: '" + std::string(key) +
                   "' was given NaN, which cannot be saved; the key was left unchanged");
        return false;
    }
    // The backend must come first, since the value is moved into the map below.
    const bool persisted = m_backend->Write(key, value);
    const auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->second = std::move(value);
    } else {
        m_entries.emplace(std::string(key), std::move(value));
    }
    return persisted;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    // The map alone decides whether the key exists, so an absent key never reaches the backend.
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        return true;
    }
    m_entries.erase(it);
    return m_backend->Erase(key);
}

bool PrefsStore::DeleteAll() {
    // Cleared whatever the backend answers, so the run sees no entries even when false is
    // returned.
    m_entries.clear();
    return m_backend->EraseAll();
}

bool PrefsStore::Save() {
    return m_backend->Flush();
}

std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(m_entries.size());
    // Walking the std::map yields the sorted order; the entries are copies, so later changes to
    // the store do not show in them.
    for (const auto& [key, value] : m_entries) {
        entries.push_back({key, value});
    }
    return entries;
}

bool PrefsStore::IsPersistent() const {
    return m_backend->IsPersistent();
}

const std::string& PrefsStore::PersistenceProblem() const {
    return m_backend->PersistenceProblem();
}

bool PrefsStore::StartedFromTheSaves() const {
    return m_backend->StartedFromTheSaves();
}

} // namespace platform
