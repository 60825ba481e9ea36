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
#include <string_view>

namespace tuft::cli {

struct GameSession {
    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dataFolder;
};

// Builds the session, or writes one "tuft: ..." line to `err` and returns nullopt when the data
// folder or the content cannot be used.
std::optional<GameSession> OpenGameSession(const CommandContext& context);

// Why the session's saves may not outlive it (the saves file could not be used, or a change
// could not be written), as one line; nullopt while every change persisted.
std::optional<std::string> LostSavesReason(platform::Engine& engine);

// For a command that ran the game: `exitCode` when every change persisted, else writes the
// reason as one "tuft: ..." line to `err` and returns 1, so a run whose progress was lost never
// passes for one that kept it. `command` names the command in the line ("run").
int ExitKeepingSaves(GameSession& session, const CommandContext& context, std::string_view command,
                     int exitCode);

} // namespace tuft::cli
