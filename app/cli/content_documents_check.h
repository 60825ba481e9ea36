// The content documents no scene names: the input timelines of content/timelines/ (replayed by
// `tuft run --timeline`) and the item catalogue content/items/catalogue.json (the bakers' source
// of every colour, eye, mouth and unlock). Each is read as its reader reads it; one problem line
// per file that reader would refuse.
// Relies on the content file reader, the timeline reader and the item catalogue.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tuft::cli {

// The problems of the timelines and the catalogue under `root`; `checked` counts the files read.
std::vector<std::string> CheckContentDocuments(const std::filesystem::path& root,
                                               std::size_t& checked);

} // namespace tuft::cli
