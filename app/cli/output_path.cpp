// Whether a command's output file can be written, asked of the file system before the run.
#include "app/cli/output_path.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tuft::cli {

std::string CheckOutputFile(std::string_view command, std::string_view option,
                            const std::string& path) {
    namespace fs = std::filesystem;
    const std::string what = std::string(command) + ": " + std::string(option) + " " + path;
    std::error_code error;
    // The error_code overloads report a failed lookup as false instead of throwing, so an odd path
    // falls through to the later checks.
    if (fs::is_directory(path, error)) {
        return what + " is a folder";
    }
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as dump.json has an empty parent, which would fail the folder test; it
    // means the current folder.
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    if (!fs::is_directory(folder, error)) {
        return what + ": the folder " + folder.string() + " does not exist";
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        return what + ": the folder " + folder.string() + " is not writable";
    }
    // A file that does not exist yet passes, as the folder's own permission covers creating it.
    if (fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0) {
        return what + " is not writable";
    }
    return {};
}

} // namespace tuft::cli
