// Where prefs are persisted: the seam between the store the scripts use and the medium.
//
// Natively that is a SQLite file; the browser build keeps them in the page's local storage, and
// tests or a store whose file cannot be used keep them in memory. The store reads everything once
// through LoadAll() and then writes through: each write must be durable when it returns true.
#pragma once

#include "platform/storage/prefs_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Every persisted entry, in any order. Called once, when the store is built.
    virtual std::vector<PrefsEntry> LoadAll() = 0;

    // Each returns false when the change could not be persisted; the backend has then logged
    // one error line saying why.
    virtual bool Write(std::string_view key, const PrefsValue& value) = 0;
    virtual bool Erase(std::string_view key) = 0;
    virtual bool EraseAll() = 0;
    // Finishes whatever the medium leaves pending after a write (see each backend).
    virtual bool Flush() = 0;

    // False when entries only last as long as the process.
    virtual bool IsPersistent() const = 0;

    // Why changes made in this run may not last, as one line: the saves file could not be used,
    // or a change could not be written. Empty while nothing was lost (and for a backend meant to
    // be in memory, as in tests).
    virtual const std::string& PersistenceProblem() const {
        static const std::string kNone;
        return kNone;
    }
    // False when a saves file could not be read and the backend started empty in its place, so
    // that its entries say nothing of what is saved. True otherwise, also when the file was read
    // but cannot be written (PersistenceProblem() then says so).
    virtual bool StartedFromTheSaves() const { return true; }
};

} // namespace platform
