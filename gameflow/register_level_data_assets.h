// Registers the level flow's data asset types (GameConfig, LevelSetter) with a content library's
// data-asset registry, so files under resources/ can name them.
#pragma once

#include "platform/content/data_asset_registry.h"

namespace gameflow {

void RegisterLevelDataAssets(platform::DataAssetRegistry& registry);

} // namespace gameflow
