// Registers the input, haptics and sound scripts (the input manager, the haptic service, the
// haptics toggle and the sound toggle) so that content documents can name them.
#include "gameflow/haptic_manager.h"
#include "gameflow/input_manager.h"
#include "gameflow/register_scripts.h"
#include "gameflow/tog_sound.h"
#include "gameflow/tog_vib.h"

namespace gameflow {

void RegisterDeviceScripts(platform::ScriptRegistry& registry) {
    registry.Register<InputManager>();
    registry.Register<HapticManager>();
    registry.Register<TogVib>();
    registry.Register<TogSound>();
}

} // namespace gameflow
