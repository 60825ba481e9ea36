// The build list of the authored content: `build_list.json` in the content folder names the scene
// documents by build index,
//
//     { "scenes": [ { "name": "Boot", "document": "scenes/boot.json" }, ... ] }
//
// Each scene's document is read when the scene loads, so a broken document fails that load (with
// its error in the log) and leaves the current scene as it was.
#pragma once

#include "app/cli/build_list_reader.h"
#include "platform/scene/engine.h"

#include <optional>
#include <string>
#include <vector>

namespace tuft::cli {

// The list's entries, or nullopt with one error line in `error` when the list itself is unusable.
std::optional<std::vector<BuildListDocument>> ReadBuildListDocuments(const std::string& contentDir,
                                                                     std::string& error);

// The build list, or nullopt with one error line in `error` when the list itself is unusable.
std::optional<std::vector<platform::SceneEntry>> ReadBuildList(const std::string& contentDir,
                                                               std::string& error);

} // namespace tuft::cli
