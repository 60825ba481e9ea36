/*
 * Fills the script and data asset registries by handing each to the subsystems' own registration
 * functions. A subsystem's types become known to the engine through its call here, so a new
 * subsystem needs its own line.
 */
#include "app/register_game_scripts.h"

#include "analytics/register_scripts.h"
#include "crafting/register_scripts.h"
#include "gameflow/register_level_data_assets.h"
#include "gameflow/register_scripts.h"
#include "movement/register_scripts.h"
#include "platform/components/register_engine_scripts.h"
#include "ui/register_scripts.h"

namespace tuft {

void RegisterGameScripts(platform::ScriptRegistry& registry) {
    platform::RegisterEngineScripts(registry);
    gameflow::RegisterScripts(registry);
    ui::RegisterScripts(registry);
    analytics::RegisterScripts(registry);
    crafting::RegisterScripts(registry);
    movement::RegisterScripts(registry);
}

void RegisterGameDataAssets(platform::DataAssetRegistry& registry) {
    gameflow::RegisterLevelDataAssets(registry);
}

} // namespace tuft
