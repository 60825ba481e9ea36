// Opening a data folder's saves, setting a damaged file aside or falling back to memory.
#include "platform/storage/open_prefs_backend.h"

#include "platform/log/log.h"
#include "platform/storage/memory_prefs_backend.h"
#include "platform/storage/sqlite_prefs_backend.h"

#include <string>

namespace platform {

namespace {

// Turns a data folder into a prefs backend, with memory as the fallback when the saves file cannot
// serve. Opening to write may move a damaged file away and try once more on the same path; opening
// to read copies the entries into memory and leaves the file alone. The text that is logged also
// becomes the fallback's PersistenceProblem().
constexpr std::string_view kInMemory = "saves are kept in memory for this run";

// Logs why the file cannot be used and stands in for it; the reason stays with the backend, so
// a runner can fail the run by it.
std::unique_ptr<PrefsBackend> InMemory(const std::string& what) {
    const std::string line = what + " and " + std::string(kInMemory);
    Log::Error("PrefsStore: " + line);
    return MemoryPrefsBackend::InsteadOfFile(line);
}

// A file that is fine but cannot be written now (a full disk, a read-only folder or file, another
// process holding it): what it holds is still the player's progress, so it is read without
// writing anything, and only this run's changes are lost.
std::unique_ptr<PrefsBackend> ReadInstead(const std::filesystem::path& file,
                                          const std::string& whyNotWritable) {
    const std::string name = file.string();
    SqlitePrefsBackend::ReadResult read = SqlitePrefsBackend::ReadAll(file);
    if (read.status != SqlitePrefsBackend::OpenStatus::Opened) {
        const std::string readToo =
            read.reason == whyNotWritable ? std::string() : " nor read (" + read.reason + ")";
        return InMemory(name + " could not be opened (" + whyNotWritable + ")" + readToo +
                        "; it was left untouched");
    }
    const std::string line = name + " could not be opened for writing (" + whyNotWritable +
                             "); its saves were read and this run's progress is not kept";
    Log::Error("PrefsStore: " + line);
    return MemoryPrefsBackend::CopyOfUnwritableFile(read.entries, line);
}

} // namespace

std::unique_ptr<PrefsBackend> OpenPrefsForReading(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kPrefsFileName;
    SqlitePrefsBackend::ReadResult read = SqlitePrefsBackend::ReadAll(file);
    if (read.status != SqlitePrefsBackend::OpenStatus::Opened) {
        // InMemory() is not used here, because its ending about saves being kept for the run does
        // not suit a listing.
        const std::string line =
            file.string() + " could not be read (" + read.reason + "); it was left untouched";
        Log::Error("PrefsStore: " + line);
        return MemoryPrefsBackend::InsteadOfFile(line);
    }
    return std::make_unique<MemoryPrefsBackend>(read.entries);
}

std::unique_ptr<PrefsBackend> OpenPrefsBackend(const std::filesystem::path& folder,
                                               const SetAsideFunction& setAside) {
    return OpenPrefsBackend(folder, setAside, SqlitePrefsBackend::Open);
}

std::unique_ptr<PrefsBackend> OpenPrefsBackend(const std::filesystem::path& folder,
                                               const SetAsideFunction& setAside,
                                               const OpenForWritingFunction& openForWriting) {
    using Status = SqlitePrefsBackend::OpenStatus;
    const std::filesystem::path file = folder / kPrefsFileName;
    const std::string name = file.string();

    SqlitePrefsBackend::OpenResult opened = openForWriting(file);
    if (opened.status == Status::Opened) {
        return std::move(opened.backend);
    }
    if (opened.status == Status::Unavailable) {
        return ReadInstead(file, opened.reason);
    }

    const SetAsideResult moved = setAside(file);
    if (!moved.Ok()) {
        return InMemory(name + " could not be read (" + opened.reason + ") nor moved aside (" +
                        moved.error + "); it was left untouched");
    }
    SqlitePrefsBackend::OpenResult fresh = SqlitePrefsBackend::Open(file);
    if (fresh.status != Status::Opened) {
        return InMemory(name + " could not be read (" + opened.reason + "); it was moved to " +
                        moved.movedTo.string() + " but a new one could not be created (" +
                        fresh.reason + ")");
    }
    Log::Error("PrefsStore: " + name + " could not be read (" + opened.reason +
               "); it was moved to " + moved.movedTo.string() + " and saves start empty");
    return std::move(fresh.backend);
}

} // namespace platform
