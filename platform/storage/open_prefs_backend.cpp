// Opening a data folder's saves, setting a damaged file aside or falling back to memory.
#include "platform/storage/open_prefs_backend.h"

#include "platform/log/log.h"
#include "platform/storage/memory_prefs_backend.h"
#include "platform/storage/sqlite_prefs_backend.h"

#include <string>

namespace platform {

namespace {

constexpr std::string_view kInMemory = "saves are kept in memory for this run";

} // namespace

std::unique_ptr<PrefsBackend> OpenPrefsBackend(const std::filesystem::path& folder,
                                               const SetAsideFunction& setAside) {
    using Status = SqlitePrefsBackend::OpenStatus;
    const std::filesystem::path file = folder / kPrefsFileName;
    const std::string name = file.string();

    SqlitePrefsBackend::OpenResult opened = SqlitePrefsBackend::Open(file);
    if (opened.status == Status::Opened) {
        return std::move(opened.backend);
    }
    if (opened.status == Status::Unavailable) {
        Log::Error("PrefsStore: " + name + " could not be opened (" + opened.reason +
                   "); it was left untouched and " + std::string(kInMemory));
        return std::make_unique<MemoryPrefsBackend>();
    }

    const SetAsideResult moved = setAside(file);
    if (!moved.Ok()) {
        Log::Error("PrefsStore: " + name + " could not be read (" + opened.reason +
                   ") nor moved aside (" + moved.error + "); it was left untouched and " +
                   std::string(kInMemory));
        return std::make_unique<MemoryPrefsBackend>();
    }
    SqlitePrefsBackend::OpenResult fresh = SqlitePrefsBackend::Open(file);
    if (fresh.status != Status::Opened) {
        Log::Error("PrefsStore: " + name + " could not be read (" + opened.reason +
                   "); it was moved to " + moved.movedTo.string() +
                   " but a new one could not be created (" + fresh.reason + "); " +
                   std::string(kInMemory));
        return std::make_unique<MemoryPrefsBackend>();
    }
    Log::Error("PrefsStore: " + name + " could not be read (" + opened.reason +
               "); it was moved to " + moved.movedTo.string() + " and saves start empty");
    return std::move(fresh.backend);
}

} // namespace platform
