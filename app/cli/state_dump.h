// The final state `tuft run --dump` writes: every node with its active flag and every script with
// its serialized fields, in the content document's shape (so a dump reads back as content), and
// the saved prefs.
#pragma once

#include "platform/scene/engine.h"

#include <nlohmann/json.hpp>

namespace tuft::cli {

nlohmann::ordered_json DumpState(platform::Engine& engine);

} // namespace tuft::cli
