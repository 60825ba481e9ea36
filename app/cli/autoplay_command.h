// `tuft autoplay [--level L] [--levels N] [--max-seconds S] [--record TIMELINE.json]`: the bot
// plays N levels (1) from level L (the stored level; giving L stores it first) through the input
// path, showing a progress bar and a line per level, and can keep its input as a replayable
// timeline. Exit 0 when every goal was reached, 1 with the reason when one was not.
#pragma once

#include "app/cli/command.h"

#include <string_view>

namespace tuft::cli {

extern const std::string_view kAutoplayUsage;

int RunAutoplayCommand(const CommandContext& context);

} // namespace tuft::cli
