/*
 * Runs the three area registrations on one registry; data assets are registered separately.
 */
#include "gameflow/register_scripts.h"

namespace gameflow {

void RegisterScripts(platform::ScriptRegistry& registry) {
    RegisterLevelScripts(registry);
    RegisterViewScripts(registry);
    RegisterDeviceScripts(registry);
}

} // namespace gameflow
