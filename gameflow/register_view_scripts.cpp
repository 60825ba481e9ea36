#include "gameflow/register_scripts.h"

namespace gameflow {

void RegisterViewScripts(platform::ScriptRegistry& registry) {
    (void)registry;
}

} // namespace gameflow
