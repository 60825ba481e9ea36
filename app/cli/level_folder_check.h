// The content check of the level folder (`levels/` of a content folder), which the letter baker
// writes and the game scene's level table is made from: `level_table.json` must read as the
// game's level table (every field of every record, its assets loading as the kinds they are
// read as), with the levels numbered 0 .. count - 1; every `letters/*.json` record
// ({"level", "letter", "record"}) must read the same way and be the table's record of its level,
// and the table must hold no level without its letter record. A content folder without `levels/`
// has nothing to check here.
// Relies on the content library and the game's MeshLevelDict.
#pragma once

#include "platform/content/content_library.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tuft::cli {

// One line per problem, each starting with the file it is about ("levels/level_table.json: ...");
// `checked` counts the files read.
std::vector<std::string> CheckLevelFolder(platform::ContentLibrary& library,
                                          const std::filesystem::path& root, std::size_t& checked);

} // namespace tuft::cli
