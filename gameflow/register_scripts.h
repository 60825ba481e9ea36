// Registers every script type of the game flow with an engine's script registry, so that content
// documents can name them. One function per area, each next to the scripts it registers.
#pragma once

#include "platform/scene/script_registry.h"

namespace gameflow {

void RegisterScripts(platform::ScriptRegistry& registry);

// Level flow, steps and progress.
void RegisterLevelScripts(platform::ScriptRegistry& registry);
// Camera rig and state screens.
void RegisterViewScripts(platform::ScriptRegistry& registry);
// Input and haptics.
void RegisterDeviceScripts(platform::ScriptRegistry& registry);

} // namespace gameflow
