// Files and folders inside the persistent data folder, by name relative to it ("Scriptables/slot").
//
// A name must stay inside the folder: an empty name, an absolute one, one with a ".." component,
// a control character (a NUL would cut it short), a part longer than 255 or a name longer than
// 1024 characters is refused with a FileError before anything touches the disk. Links are never
// followed: a name that passes through a link inside the data folder, or names one, is refused
// too, whatever the link points at. Every other failure
// (a missing file, a folder where a file is expected, a disk that refuses) is a FileError too,
// whose text names the file by its relative name and says what went wrong. Writing replaces a file
// whole: the bytes go to a temporary file beside it that then takes its place, so a write that
// fails or is cut short leaves the old content as it was.
//
// The runner installs the engine's data folder with Install; scripts reach it with Current().
// Relies on std::filesystem and the engine's per-engine storage.
#pragma once

#include "platform/files/file_error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DataFiles {
public:
    explicit DataFiles(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }

    // The full path of a name, after checking it stays inside the folder.
    std::filesystem::path PathOf(std::string_view name) const;

    bool FolderExists(std::string_view name) const;
    // Creates the folder and any missing parents; an existing folder is fine.
    void CreateFolder(std::string_view name) const;

    bool FileExists(std::string_view name) const;
    // Creates or replaces the file; its folder must exist. The bytes go first to the name plus
    // ".writing", so a name ending in ".writing", or whose last part leaves no room for that
    // suffix within 255 characters, is refused before anything is written.
    void WriteFile(std::string_view name, std::string_view bytes) const;
    std::string ReadFile(std::string_view name) const;
    // Returns false (and does nothing) when there is no such file.
    bool DeleteFile(std::string_view name) const;

    // The current engine's data folder; throws FileError when none was installed.
    static const DataFiles& Current();
    static void Install(std::filesystem::path root);

private:
    std::filesystem::path m_root;
};

} // namespace platform
