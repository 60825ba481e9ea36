// The game's one-line account of a run, for the runner to print after stepping a scene: the level
// being played, its step and the game state. Kept in app/ so the engine and the runner's commands
// know nothing of the game's scripts.
#pragma once

#include "platform/scene/engine.h"

#include <optional>
#include <string>

namespace tuft {

// "game: level 0, step 5, state GameComplete (stored level 1)" while a game manager is loaded;
// nothing otherwise (the boot scene before it loads the game). Reads without logging.
std::optional<std::string> GameSummaryLine(platform::Engine& engine);

} // namespace tuft
