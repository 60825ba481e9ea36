// The build list of the authored content: `build_list.json` in the content folder names the scene
// documents by build index,
//
//     { "scenes": [ { "name": "Boot", "document": "scenes/boot.json" }, ... ] }
//
// Each scene's document is read when the scene loads, so a broken document fails that load (with
// its error in the log) and leaves the current scene as it was.
#pragma once

#include "platform/scene/engine.h"

#include <optional>
#include <string>
#include <vector>

namespace tuft::cli {

// One entry of the list as written: the scene's name and its document's path in the content
// folder ("scenes/game.json").
struct BuildListDocument {
    std::string name;
    std::string document;
};

// The list's entries, or nullopt with one error line in `error` when the list itself is unusable.
std::optional<std::vector<BuildListDocument>> ReadBuildListDocuments(const std::string& contentDir,
                                                                     std::string& error);

// The build list, or nullopt with one error line in `error` when the list itself is unusable.
std::optional<std::vector<platform::SceneEntry>> ReadBuildList(const std::string& contentDir,
                                                               std::string& error);

} // namespace tuft::cli
