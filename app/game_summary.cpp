// The runner's summary line of the game after a run.
#include "app/game_summary.h"

#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "gameflow/storage_manager.h"

namespace tuft {

std::optional<std::string> GameSummaryLine(platform::Engine& engine) {
    // A scene search rather than the manager's accessor, which logs an error while none is
    // registered.
    const gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>();
    if (game == nullptr) {
        return std::nullopt;
    }
    const int stored = engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, 0);
    // A completed level has already advanced the stored number past itself.
    const int played = game->IsLevelCompleted() ? stored - 1 : stored;
    return "game: level " + std::to_string(played) + ", step " + std::to_string(game->Step) +
           ", state " + std::string(gameflow::GameStateName(game->GameState())) +
           " (stored level " + std::to_string(stored) + ")";
}

} // namespace tuft
