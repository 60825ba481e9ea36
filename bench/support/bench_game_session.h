// A game session for benchmarks, on a scratch data folder of its own that goes with it: the
// content of this checkout, no console log, no environment. Aborts when the folder or the session
// cannot be made, since a benchmark has no one to tell. Relies on the runner's game session.
#pragma once

#include "app/cli/game_session.h"
#include "app/cli/options.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tuft::bench {

class BenchGameSession {
public:
    // `folderPrefix` names the scratch folder in the temporary directory, so a leftover one says
    // which benchmark made it.
    explicit BenchGameSession(std::string_view folderPrefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX"))
                .string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_folder = pattern;
        m_options.dataDir = m_folder.string();
        m_options.contentDir = std::string(cli::DefaultContentDir());
        m_session = cli::OpenGameSession({m_options, m_arguments, m_environment, m_out, m_err});
        if (!m_session) {
            std::abort();
        }
        m_session->engine->SetConsoleLogging(false);
    }
    ~BenchGameSession() {
        m_session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BenchGameSession(const BenchGameSession&) = delete;
    BenchGameSession& operator=(const BenchGameSession&) = delete;

    platform::Engine& Engine() { return *m_session->engine; }

private:
    std::filesystem::path m_folder;
    cli::CommonOptions m_options;
    std::vector<std::string> m_arguments;
    platform::EnvironmentLookup m_environment = [](std::string_view) {
        return std::optional<std::string>();
    };
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::optional<cli::GameSession> m_session;
};

} // namespace tuft::bench
