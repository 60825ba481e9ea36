/*
 * Sets up the engine, saves, reporting and content that a game command runs on, and afterwards
 * tells whether its saves were kept. A command opens the session, runs the game, and passes its
 * exit code through ExitKeepingSaves last, since only problems recorded by then are seen.
 */
#include "app/cli/game_session.h"

#include "app/cli/build_list.h"
#include "app/register_game_scripts.h"
#include "platform/content/content_library.h"
#include "platform/files/data_files.h"
#include "platform/reporting/reporting.h"
#include "platform/storage/prefs_store.h"

namespace tuft::cli {

std::optional<GameSession> OpenGameSession(const CommandContext& context) {
    const platform::DataFolderResult folder =
        platform::ResolveDataFolder(context.options.dataDir, context.environment);
    // Checked first, because the saves, the reporting and the data files below all use this
    // folder.
    if (!folder.Ok()) {
        ReportError(context.err, folder.error);
        return std::nullopt;
    }

    GameSession session;
    session.dataFolder = folder.path;
    session.engine = std::make_unique<platform::Engine>();
    platform::Engine& engine = *session.engine;
    // Seeded before any scene can load, so that the game's first draw already follows the chosen
    // seed.
    engine.GetRandom().Seed(context.options.seed);
    engine.SetPrefs(std::make_unique<platform::PrefsStore>(folder.path));
    // SDK calls go to events.jsonl in the data folder, with secrets from its settings or the
    // environment; data files live in the same folder.
    platform::Reporting::Install(
        platform::Reporting::ForDataFolder(folder.path, context.environment));
    platform::DataFiles::Install(folder.path);
    RegisterGameScripts(engine.Scripts());
    platform::ContentLibrary& content = platform::ContentLibrary::Of(engine);
    // The library needs its root to resolve asset paths, and the build list is read from the same
    // folder.
    content.SetRoot(context.options.contentDir);
    RegisterGameDataAssets(content.DataAssetTypes());

    std::string error;
    auto buildList = ReadBuildList(context.options.contentDir, error);
    if (!buildList) {
        ReportError(context.err, error);
        return std::nullopt;
    }
    engine.SetBuildList(std::move(*buildList));
    // The engine is held by pointer, so moving the session to the caller leaves its address
    // unchanged.
    return session;
}

std::optional<std::string> LostSavesReason(platform::Engine& engine) {
    const std::string& problem = engine.Prefs().PersistenceProblem();
    if (problem.empty()) {
        return std::nullopt;
    }
    return problem;
}

// A lost save replaces the given code whatever it was, so 0 and 2 both become 1.
int ExitKeepingSaves(GameSession& session, const CommandContext& context, std::string_view command,
                     int exitCode) {
    if (const std::optional<std::string> reason = LostSavesReason(*session.engine)) {
        return ReportError(
            context.err,
            std::string(command) + ": the progress of this run was not saved: " + *reason, 1);
    }
    return exitCode;
}

} // namespace tuft::cli
