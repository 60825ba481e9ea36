// The --word option of the commands that run the game (play, run, autoplay): the word is read and
// its glyphs start baking on the session's engine before the first scene loads, and the command
// waits - "Shaping your letters", a line per glyph - only for the first glyph; the others bake
// while the levels before them are played. A word that cannot be played is refused with one line
// (exit 2); a glyph the font lacks is named in one line and the rest plays.
// Relies on words/word_play.h.
#pragma once

#include "app/cli/command.h"
#include "platform/core/command_options.h"
#include "platform/scene/engine.h"
#include "words/word_play.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tuft::cli {

platform::OptionRow WordOption(std::optional<std::string>& into);

// Puts `text` in play; nullptr after writing "tuft: COMMAND: ..." to `context.err` when it
// cannot be played (the command then exits kExitUsage).
std::unique_ptr<words::WordPlay> StartWord(const CommandContext& context, platform::Engine& engine,
                                           std::string_view command, const std::string& text);

} // namespace tuft::cli
