// Opening the saves of a data folder: the policy for a saves file that cannot be used.
//
// A damaged file (not a database, failing its quick check, an unexpected schema or entry) is set
// aside and a fresh one created, so saves start empty but nothing is lost. A file that cannot be
// opened for writing (a full disk, a read-only folder, busy, written by a newer game) is left
// untouched and read as a listing reads it, so the player goes on from the stored progress while
// this run's changes are kept in memory only; one that cannot even be read, or a damaged one that
// cannot be set aside, leaves the run in memory from empty. Each of these cases logs exactly one
// error line saying what happened to the file.
#pragma once

#include "platform/storage/prefs_backend.h"
#include "platform/storage/set_aside.h"
#include "platform/storage/sqlite_prefs_backend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// The saves file inside the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.db";

// Never null. `setAside` moves a damaged file away; tests replace it to see it fail.
std::unique_ptr<PrefsBackend>
OpenPrefsBackend(const std::filesystem::path& folder,
                 const SetAsideFunction& setAside = SetAsideCorruptFile);

#ifndef __EMSCRIPTEN__
// Opens a saves file for writing: SqlitePrefsBackend::Open, or in tests a stand-in that fails as
// a full disk would.
using OpenForWritingFunction =
    std::function<SqlitePrefsBackend::OpenResult(const std::filesystem::path& file)>;

// The same, with the file opened by `openForWriting`.
std::unique_ptr<PrefsBackend> OpenPrefsBackend(const std::filesystem::path& folder,
                                               const SetAsideFunction& setAside,
                                               const OpenForWritingFunction& openForWriting);
#endif

// The saves of `folder` for reading only (listing them): nothing is written to the file or the
// folder, which may be read-only, and a damaged file stays where it is. Never null: the entries
// in memory, or (after one error line) none, with PersistenceProblem() saying why.
std::unique_ptr<PrefsBackend> OpenPrefsForReading(const std::filesystem::path& folder);

} // namespace platform
