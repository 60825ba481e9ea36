/*
 * Reads the content folder's build list and turns its entries into scene entries for an engine.
 * ReadBuildListDocuments fetches the bytes and leaves the parsing to ParseBuildList; ReadBuildList
 * wraps each entry in a function that builds the scene when it is called. No scene is built while
 * the list is read.
 */
#include "app/cli/build_list.h"

#include "app/cli/game_scene_rules.h"
#include "platform/content/content_file.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"

#include <filesystem>

namespace tuft::cli {

std::optional<std::vector<BuildListDocument>> ReadBuildListDocuments(const std::string& contentDir,
                                                                     std::string& error) {
    const std::filesystem::path listPath = std::filesystem::path(contentDir) / "build_list.json";
    const platform::ContentFileRead read = platform::ReadContentFile(contentDir, "build_list.json");
    // A missing file gets the plain message; for other failures the reader's own reason is added.
    if (read.status != platform::ContentFileStatus::Read) {
        error = listPath.string() + ": cannot read the build list" +
                (read.status == platform::ContentFileStatus::Missing ? "" : ": " + read.error);
        return std::nullopt;
    }
    // A view onto the bytes, not a copy: read has to stay alive until the parser returns.
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    return ParseBuildList(text, listPath.string(), error);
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
        // Through the content library, so that asset paths and templates in the document resolve;
        // a scene that breaks the game's own rules logs each, as check-content reports them.
        platform::SceneBuilder build = platform::ContentSceneBuilder(root, entry.document);
        // The function owns its builder and a copy of the document path, because the list read
        // above is gone by the time a scene loads.
        scenes.push_back({entry.name, [build = std::move(build), document = entry.document](
                                          platform::Engine& engine, platform::Scene& scene) {
                              if (!build(engine, scene)) {
                                  return false;
                              }
                              // A broken rule is only logged and the scene still counts as loaded;
                              // only a failed build returns false.
                              for (const std::string& problem :
                                   CheckGameSceneRules(scene, document)) {
                                  platform::Log::Error(problem);
                              }
                              return true;
                          }});
    }
    return scenes;
}

} // namespace tuft::cli
