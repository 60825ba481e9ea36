// Registers the input and haptics scripts (the input manager, the haptic service and the haptics
// toggle) so that content documents can name them.
#include "gameflow/haptic_manager.h"
#include "gameflow/input_manager.h"
#include "gameflow/register_scripts.h"
#include "gameflow/tog_vib.h"

namespace gameflow {

void RegisterDeviceScripts(platform::ScriptRegistry& registry) {
    registry.Register<InputManager>();
    registry.Register<HapticManager>();
    registry.Register<TogVib>();
}

} // namespace gameflow
