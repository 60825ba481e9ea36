// Registers the engine's own components (renderers, colliders, cameras, UI elements, ...) with a
// script registry, so that content documents can name them like the game's scripts.
#pragma once

#include "platform/scene/script_registry.h"

namespace platform {

void RegisterEngineScripts(ScriptRegistry& registry);

} // namespace platform
