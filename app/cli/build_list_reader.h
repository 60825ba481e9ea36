// Reading the text of a build list (`build_list.json`, see build_list.h) into its entries, apart
// from the files and the engine so that the reader can be checked on any text alone.
// Relies on nlohmann-json and the content paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::cli {

// One entry of the list as written: the scene's name and its document's path in the content
// folder ("scenes/game.json").
struct BuildListDocument {
    std::string name;
    std::string document;
};

// The entries of the list `text`, or nullopt with one error line in `error`, which starts with
// `listName` (the file the text came from).
std::optional<std::vector<BuildListDocument>>
ParseBuildList(std::string_view text, const std::string& listName, std::string& error);

} // namespace tuft::cli
