// Checking, before a command runs, that the file it was asked to write at the end (a dump, a
// recorded timeline, a screenshot) can be written there: a run whose result cannot be kept is
// refused before it changes anything, not after the progress it made was stored.
//
// The check is of the path as it stands (a folder in its place, a folder that does not exist or is
// not writable, a file that is not writable); the final write still reports its own failure.
// Relies on the standard library and POSIX access().
#pragma once

#include <string>
#include <string_view>

namespace tuft::cli {

// One error line "COMMAND: OPTION PATH ..." saying why `path` cannot be written, empty when it
// looks writable.
std::string CheckOutputFile(std::string_view command, std::string_view option,
                            const std::string& path);

} // namespace tuft::cli
