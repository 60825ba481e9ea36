#include "gameflow/register_scripts.h"

namespace gameflow {

void RegisterDeviceScripts(platform::ScriptRegistry& registry) {
    (void)registry;
}

} // namespace gameflow
