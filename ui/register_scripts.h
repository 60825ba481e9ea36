// The menus' script types, registered for content documents.
#pragma once

#include "platform/scene/script_registry.h"

namespace ui {

void RegisterScripts(platform::ScriptRegistry& registry);

} // namespace ui
