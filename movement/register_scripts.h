// The movement and physics helpers' script types, and the demo scripts their scenes use.
#pragma once

#include "platform/scene/script_registry.h"

namespace movement {

void RegisterScripts(platform::ScriptRegistry& registry);

} // namespace movement
