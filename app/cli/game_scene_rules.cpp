/*
 * Joins two checks of a built scene into one list, the unlock order problems ahead of the screen
 * flow ones; it is empty when neither finds anything.
 */
#include "app/cli/game_scene_rules.h"

#include "ui/screen_flow_check.h"
#include "ui/unlock_order_check.h"

namespace tuft::cli {

std::vector<std::string> CheckGameSceneRules(const platform::Scene& built,
                                             std::string_view document) {
    std::vector<std::string> problems = ui::CheckUnlockOrder(built, document);
    for (std::string& problem : ui::CheckScreenFlow(built, document)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

} // namespace tuft::cli
