// The game's persistent prefs: ints, floats and strings by key, as the scripts use them.
//
// Every entry is read once when the store is built and kept in memory, so reads cost a map lookup
// and never touch the disk; writes go straight through to the backend and are committed before the
// call returns. There is no global store: the engine owns one, built on its data folder.
//
// Types are strict: a key read with another type than it was saved with reads as the caller's
// default (an int is never converted to a float), and setting a key with another type replaces
// both its type and its value.
#pragma once

#include "platform/storage/prefs_backend.h"
#include "platform/storage/prefs_value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrefsStore {
public:
    // Opens the saves in `folder` (prefs.db, created when missing). A damaged file is set aside
    // and the store starts empty; a file that cannot be used leaves the store in memory for the
    // run (see open_prefs_backend.h). Either way the store is usable.
    explicit PrefsStore(const std::filesystem::path& folder);
    // Throws std::invalid_argument for a null backend.
    explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // As the game reads the saves it relies on: like GetInt and GetString, and a key holding
    // another type also reads as the default, said once with a warning (see WarnOnce).
    std::int32_t GetSavedInt(std::string_view key, std::int32_t defaultValue);
    std::string GetSavedString(std::string_view key, std::string_view defaultValue = {});
    // Logs `warning` the first time it is given for `key` in this store's life: a saved value the
    // game cannot use is read as the nearest one it can, and that is said once, not at every read.
    void WarnOnce(std::string_view key, const std::string& warning);
    // The value whatever its type; nullopt when the key is absent.
    std::optional<PrefsValue> Find(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    // Each change is kept for the run and returns true once the backend has made it durable.
    // False means it could not be persisted (the backend logged why); it still holds for the run.
    bool SetInt(std::string_view key, std::int32_t value);
    // NaN cannot be saved: it is refused with an error line, the key unchanged, and false.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, PrefsValue value);
    // An absent key is nothing to do and returns true.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are durable without it; it lets the backend finish housekeeping (see the backend).
    bool Save();

    // Every entry, sorted by key (byte order).
    std::vector<PrefsEntry> Entries() const;
    // False when entries only last for this run (memory backend, or an unusable saves file).
    bool IsPersistent() const;
    // Why changes of this run may not last (one line), empty while none was lost: the saves file
    // could not be used, or a change could not be written to it.
    const std::string& PersistenceProblem() const;
    // False when a saves file could not be read and the store started empty in its place; true
    // when its entries are the saves, even if changes to them cannot be written.
    bool StartedFromTheSaves() const;

private:
    const PrefsValue* Lookup(std::string_view key) const;

    std::unique_ptr<PrefsBackend> m_backend;
    std::map<std::string, PrefsValue, std::less<>> m_entries;
    std::set<std::string, std::less<>> m_warned;
};

} // namespace platform
