// `tuft run`: loads a scene and steps it headless, optionally replaying an input timeline, and
// writes the final state.
#pragma once

#include "app/cli/command.h"

#include <string_view>

namespace tuft::cli {

extern const std::string_view kRunUsage;

int RunRunCommand(const CommandContext& context);

} // namespace tuft::cli
