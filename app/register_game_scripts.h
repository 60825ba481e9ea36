// Registers every script type of the game with an engine's registry, subsystem by subsystem, so
// that content documents can name them.
#pragma once

#include "platform/scene/script_registry.h"

namespace tuft {

void RegisterGameScripts(platform::ScriptRegistry& registry);

} // namespace tuft
