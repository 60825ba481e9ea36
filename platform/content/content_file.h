// Reading one file of a content folder safely: only a regular file that lies inside the folder.
// Every part of the path below the folder is opened without following links, and the file itself
// without blocking, so a link out of the folder, a device, a pipe or a socket is refused with a
// reason instead of being read (a pipe would block for ever, a device read without end). The size
// is checked on the opened file before anything is read.
// The folder itself may be reached through links: it is the caller's choice.
// Relies on POSIX openat and fstat (also in the browser's file system).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The largest content file read, far above any the game ships (its largest scene is about 1 MB).
inline constexpr std::size_t kMostContentFileBytes = std::size_t{64} << 20;

enum class ContentFileStatus {
    Read,
    Missing, // no file of that name (some part of the path is absent)
    Refused, // there, but not a regular file inside the folder, too large or unreadable
};

struct ContentFileRead {
    ContentFileStatus status = ContentFileStatus::Refused;
    std::vector<unsigned char> bytes;
    std::string error; // why it was not read ("no such file", "a symbolic link, ...")
};

// Reads `file` ('/'-separated, relative, with no "." or ".." part) below `root`.
ContentFileRead ReadContentFile(const std::filesystem::path& root, std::string_view file,
                                std::size_t mostBytes = kMostContentFileBytes);

// The same as text.
std::optional<std::string> ReadContentText(const std::filesystem::path& root, std::string_view file,
                                           std::string& error);

} // namespace platform
