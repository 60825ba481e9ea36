// Registers the foundation's script types (pools, the canvas helper) with an engine's script
// registry, so that content documents can name them.
#pragma once

#include "platform/scene/script_registry.h"

namespace foundation {

void RegisterScripts(platform::ScriptRegistry& registry);

} // namespace foundation
