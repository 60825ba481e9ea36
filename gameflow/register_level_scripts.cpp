#include "gameflow/register_scripts.h"
#include "gameflow/scene_loader.h"

namespace gameflow {

void RegisterLevelScripts(platform::ScriptRegistry& registry) {
    registry.Register<SceneLoader>();
}

} // namespace gameflow
