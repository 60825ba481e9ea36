// Registers every script type content can name with an engine's registry: the engine's own
// components, then the game's scripts subsystem by subsystem.
#pragma once

#include "platform/content/data_asset_registry.h"
#include "platform/scene/script_registry.h"

namespace tuft {

void RegisterGameScripts(platform::ScriptRegistry& registry);

// The game's data asset types, so that files under the content's resources/ can name them.
void RegisterGameDataAssets(platform::DataAssetRegistry& registry);

} // namespace tuft
