// The real game in process for a test: a game session on the project's own content, its saves in
// a folder of the test's, and an empty environment so that no secret of whoever runs the tests
// is read.
#pragma once

#include "app/cli/game_session.h"
#include "app/cli/options.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tuft::testing_support {

// The session, or nullopt with the runner's error line in `error`.
inline std::optional<cli::GameSession> OpenTestGameSession(const std::filesystem::path& dataFolder,
                                                           std::string& error) {
    cli::CommonOptions options;
    options.dataDir = dataFolder.string();
    options.contentDir = std::string(cli::DefaultContentDir());
    const std::vector<std::string> noArguments;
    const platform::EnvironmentLookup noEnvironment = [](std::string_view) {
        return std::optional<std::string>();
    };
    std::ostringstream out;
    std::ostringstream err;
    std::optional<cli::GameSession> session =
        cli::OpenGameSession({options, noArguments, noEnvironment, out, err});
    error = err.str();
    return session;
}

} // namespace tuft::testing_support
