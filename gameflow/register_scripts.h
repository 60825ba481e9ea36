// Registers every script type of the game flow with an engine's script registry, so that content
// documents can name them.
#pragma once

#include "platform/scene/script_registry.h"

namespace gameflow {

void RegisterScripts(platform::ScriptRegistry& registry);

} // namespace gameflow
