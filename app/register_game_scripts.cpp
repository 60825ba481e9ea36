#include "app/register_game_scripts.h"

#include "gameflow/register_scripts.h"

namespace tuft {

void RegisterGameScripts(platform::ScriptRegistry& registry) {
    gameflow::RegisterScripts(registry);
}

} // namespace tuft
