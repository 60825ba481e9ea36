// Registers the level flow's scripts and data assets, so content documents can name them.
#include "gameflow/debug_manager.h"
#include "gameflow/game_config.h"
#include "gameflow/game_manager.h"
#include "gameflow/io_manager.h"
#include "gameflow/level_setter.h"
#include "gameflow/library_demos/pool_spawn_demo.h"
#include "gameflow/library_demos/save_panel.h"
#include "gameflow/register_level_data_assets.h"
#include "gameflow/register_scripts.h"
#include "gameflow/scene_loader.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "gameflow/storage_manager.h"
#include "gameflow/ui_manager.h"

namespace gameflow {

// Base and derived types each take an entry of their own: Step1 adds nothing to Step but its name,
// and that name is what content documents use.
void RegisterLevelScripts(platform::ScriptRegistry& registry) {
    registry.Register<SceneLoader>();
    registry.Register<GameManager>();
    registry.Register<StepManager>();
    registry.Register<Step>();
    registry.Register<Step1>();
    registry.Register<StorageManager>();
    registry.Register<IOManager>();
    registry.Register<PoolSpawnDemo>();
    registry.Register<SavePanel>();
    registry.Register<DebugManager>();
    registry.Register<UIManager>();
}

// These are data assets, not node scripts, so they go to a different registry. RegisterScripts
// does not call this function; whoever sets up a content library has to call it separately.
void RegisterLevelDataAssets(platform::DataAssetRegistry& registry) {
    registry.Register<GameConfig>();
    registry.Register<LevelSetter>();
}

} // namespace gameflow
