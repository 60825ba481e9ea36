// Registers every script type of the crafting tools with an engine's script registry, so that
// content documents can name them.
#pragma once

#include "platform/scene/script_registry.h"

namespace crafting {

void RegisterScripts(platform::ScriptRegistry& registry);

} // namespace crafting
