// Registers the analytics scripts (the facade and its demo panel) with an engine's script
// registry, so that content documents can name them.
#pragma once

#include "platform/scene/script_registry.h"

namespace analytics {

void RegisterScripts(platform::ScriptRegistry& registry);

} // namespace analytics
