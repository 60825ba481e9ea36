// `tuft play`: the game in a desktop window - the same session, content and scripts as
// `tuft run`, drawn by the GLES 3 renderer, with the mouse and keys as input and real frame times
// paced to the target frame rate. With --frames it plays that many frames and exits as on close;
// with --screenshot as well it steps them at the target frame rate's period (deterministic, like
// `run`) and writes the last one as a PNG. --dump writes the state at exit as `run --dump` does.
// Builds without the window backend keep the command and report that it cannot open a window.
#pragma once

#include "app/cli/command.h"

#include <string_view>

namespace tuft::cli {

extern const std::string_view kPlayUsage;

int RunPlayCommand(const CommandContext& context);

} // namespace tuft::cli
