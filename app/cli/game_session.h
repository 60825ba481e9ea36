// One running game for a command: an engine seeded as asked, its saves on the data folder, every
// script type registered and the build list read from the content folder.
//
// Commands that run the game (`run`, later `autoplay` and `play`) share this set-up so that they
// all run the same game.
#pragma once

#include "app/cli/command.h"
#include "platform/scene/engine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace tuft::cli {

struct GameSession {
    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dataFolder;
};

// Builds the session, or writes one "tuft: ..." line to `err` and returns nullopt when the data
// folder or the content cannot be used.
std::optional<GameSession> OpenGameSession(const CommandContext& context);

} // namespace tuft::cli
