// Opening the saves of a data folder: the policy for a saves file that cannot be used.
//
// A damaged file (not a database, failing its quick check, an unexpected schema or entry) is set
// aside and a fresh one created, so saves start empty but nothing is lost. A file that cannot be
// used for another reason (busy, no permission, written by a newer game), or that cannot be set
// aside, is left untouched and the run keeps its prefs in memory. Each of these cases logs exactly
// one error line saying what happened to the file.
#pragma once

#include "platform/storage/prefs_backend.h"
#include "platform/storage/set_aside.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {

// The saves file inside the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.db";

// Never null. `setAside` moves a damaged file away; tests replace it to see it fail.
std::unique_ptr<PrefsBackend>
OpenPrefsBackend(const std::filesystem::path& folder,
                 const SetAsideFunction& setAside = SetAsideCorruptFile);

// The saves of `folder` for reading only (listing them): nothing is written to the file or the
// folder, which may be read-only, and a damaged file stays where it is. Never null: the entries
// in memory, or (after one error line) none, with PersistenceProblem() saying why.
std::unique_ptr<PrefsBackend> OpenPrefsForReading(const std::filesystem::path& folder);

} // namespace platform
