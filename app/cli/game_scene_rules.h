// The game's own rules between the scripts of a built scene, beyond what building it checks: the
// level table asks only for eyes and mouths unlocked by then, and every menu flow goes on after
// its end screen. check-content reports them for every scene of the build list, and the game logs
// them as errors when it loads such a scene, so `tuft run --fail-on-error` and the checker agree.
// Relies on the unlock order and screen flow checks of the game's UI.
#pragma once

#include "platform/scene/scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace tuft::cli {

// One line per problem of `built`, read from the scene document `document`.
std::vector<std::string> CheckGameSceneRules(const platform::Scene& built,
                                             std::string_view document);

} // namespace tuft::cli
