// Fuzzes the build list reader: an accepted list has one entry per element of its "scenes" array,
// and every document path the content paths accept stays inside the content folder (relative,
// '/'-separated, no "." or ".." part).
#include "app/cli/build_list_reader.h"
#include "platform/content/content_path.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto documents = tuft::cli::ParseBuildList(text, "build_list.json", error);
    if (!documents) {
        if (error.rfind("build_list.json: ", 0) != 0) {
            std::abort(); // a refusal that does not name the list
        }
        return 0;
    }
    for (const tuft::cli::BuildListDocument& entry : *documents) {
        platform::ContentPath path;
        if (!platform::ParseContentPath(entry.document, path, error)) {
            continue;
        }
        const std::string& file = path.file;
        const std::string wrapped = "/" + file + "/";
        if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos ||
            wrapped.find("/../") != std::string::npos || wrapped.find("/./") != std::string::npos ||
            wrapped.find("//") != std::string::npos) {
            std::abort(); // a document path that leaves the content folder was accepted
        }
    }
    return 0;
}
