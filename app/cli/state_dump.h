// The final state `tuft run --dump` and `tuft play --dump` write: every node with its active flag
// and every script with its serialized fields, in the content document's shape (so a dump reads
// back as content), and the saved prefs.
#pragma once

#include "platform/scene/engine.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tuft::cli {

nlohmann::ordered_json DumpState(platform::Engine& engine);

// Writes DumpState as indented JSON to `path`, replacing it; empty, or the error line
// "COMMAND: cannot write the dump to PATH".
std::string WriteStateDump(platform::Engine& engine, const std::string& path,
                           std::string_view command);

} // namespace tuft::cli
