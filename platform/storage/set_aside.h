// Moving a damaged saves file out of the way without losing it.
//
// The file is renamed next to itself, to the first free `<name>.corrupt-<N>` (N from 1), so that
// nothing is deleted or overwritten and a player or developer can still look at it. SQLite's
// sidecar files (`-wal`, `-shm`, `-journal`) move along with it: a journal left behind would be
// replayed into the fresh file that takes the old name.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct SetAsideResult {
    std::filesystem::path movedTo; // the new name of the file, when moved
    std::string error;             // one line, when it could not be moved

    bool Ok() const { return error.empty(); }
};

// The files SQLite keeps beside a saves file, by the suffix it adds to the file's name.
inline constexpr std::array<std::string_view, 3> kSidecarSuffixes{"-wal", "-shm", "-journal"};

using SetAsideFunction = std::function<SetAsideResult(const std::filesystem::path& file)>;

// A name is free when neither it nor any of its sidecar names exists. The check and the rename
// are not one atomic step: the data folder belongs to the game, so nothing else races for names.
SetAsideResult SetAsideCorruptFile(const std::filesystem::path& file);

} // namespace platform
