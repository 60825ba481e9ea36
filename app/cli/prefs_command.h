// `tuft prefs`: looking at and editing the game's saved prefs from the command line.
//
//   tuft prefs list                    every entry as KEY<TAB>TYPE<TAB>VALUE, sorted by key
//   tuft prefs get KEY                 the value alone
//   tuft prefs set KEY VALUE [--type int|float|string]
//   tuft prefs delete KEY
//   tuft prefs reset                   removes every entry
//
// `set` without --type stores an int if VALUE is a 32-bit decimal integer, else a float if it is
// a finite decimal number, else a string; with --type int or float a VALUE that is not one is a
// bad argument. `get` and `delete` of an absent key exit 1 with a short message on stderr (and
// print nothing on stdout). In `list`, keys and values are escaped (see EscapeField) so that each
// entry is one line; `get` prints the value exactly. A `--` makes every later argument literal,
// for keys or values that start with "--".
//
// Exit codes: 0 done, 1 absent key, 2 bad arguments or saves that cannot be used (the store's
// own error line says why). Log lines of the store go to stderr, prefixed "tuft: ". Error lines
// escape what the user typed like `list` does, so that each stays one line.
#pragma once

#include "app/cli/command.h"

#include <string_view>

namespace tuft::cli {

// The lines `tuft --help` shows for this command.
extern const std::string_view kPrefsUsage;

int RunPrefsCommand(const CommandContext& context);

} // namespace tuft::cli
