/*
 * Finds the build list in a content folder, has its text parsed, and turns each entry into a scene
 * the engine can load. ReadBuildListDocuments stops at names and paths, while ReadBuildList goes
 * through it and wraps each document in a builder.
 */
#include "app/cli/build_list.h"

#include "platform/content/content_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tuft::cli {

namespace {

// An empty file gives an empty string, not nullopt, so it is reported by the parser as malformed
// and not as unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::optional<std::vector<BuildListDocument>> ReadBuildListDocuments(const std::string& contentDir,
                                                                     std::string& error) {
    const std::filesystem::path listPath = std::filesystem::path(contentDir) / "build_list.json";
    const std::optional<std::string> text = ReadFile(listPath);
    if (!text) {
        error = listPath.string() + ": cannot read the build list";
        return std::nullopt;
    }
    return ParseBuildList(*text, listPath.string(), error);
}

std::optional<std::vector<platform::SceneEntry>> ReadBuildList(const std::string& contentDir,
                                                               std::string& error) {
    const std::optional<std::vector<BuildListDocument>> documents =
        ReadBuildListDocuments(contentDir, error);
    // The error line was already written by the call above.
    if (!documents) {
        return std::nullopt;
    }
    const std::filesystem::path root(contentDir);
    std::vector<platform::SceneEntry> scenes;
    scenes.reserve(documents->size());
    // Keeps the list's order, since an entry's position is its build index.
    for (const BuildListDocument& entry : *documents) {
        // Through the content library, so that asset paths and templates in the document resolve.
        scenes.push_back({entry.name, platform::ContentSceneBuilder(root, entry.document)});
    }
    return scenes;
}

} // namespace tuft::cli
