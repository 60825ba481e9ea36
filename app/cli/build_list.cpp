#include "app/cli/build_list.h"

#include "platform/content/content_library.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tuft::cli {

namespace {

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
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("scenes") ||
        !list["scenes"].is_array()) {
        error = listPath.string() + ": expected an object with a \"scenes\" array";
        return std::nullopt;
    }
    std::vector<BuildListDocument> documents;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const nlohmann::json& entry = list["scenes"][i];
        const std::string where = listPath.string() + ": scenes[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("document") || !entry["document"].is_string()) {
            error = where + ": expected {\"name\": ..., \"document\": ...}";
            return std::nullopt;
        }
        documents.push_back(
            {entry["name"].get<std::string>(), entry["document"].get<std::string>()});
    }
    return documents;
}

std::optional<std::vector<platform::SceneEntry>> ReadBuildList(const std::string& contentDir,
                                                               std::string& error) {
    const std::optional<std::vector<BuildListDocument>> documents =
        ReadBuildListDocuments(contentDir, error);
    if (!documents) {
        return std::nullopt;
    }
    const std::filesystem::path root(contentDir);
    std::vector<platform::SceneEntry> scenes;
    scenes.reserve(documents->size());
    for (const BuildListDocument& entry : *documents) {
        // Through the content library, so that asset paths and templates in the document resolve.
        scenes.push_back({entry.name, platform::ContentSceneBuilder(root, entry.document)});
    }
    return scenes;
}

} // namespace tuft::cli
