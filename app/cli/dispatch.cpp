// The table of `tuft` commands and the dispatch by name. A new command is one more row.
#include "app/cli/dispatch.h"

#include "app/cli/autoplay_command.h"
#include "app/cli/check_content_command.h"
#include "app/cli/command.h"
#include "app/cli/options.h"
#include "app/cli/play_command.h"
#include "app/cli/prefs_command.h"
#include "app/cli/run_command.h"

#include <string_view>

namespace tuft::cli {

namespace {

// One row of the table: the name typed by the user, the help text and the function to run.
struct Command {
    std::string_view name;
    // Points at the text instead of copying it: the strings are defined in the commands' own
    // files, so the table does not depend on the order in which globals are initialised.
    const std::string_view* usage;
    CommandFunction run;
};

// The order of the rows is the order of the help text. Names are matched exactly, and the first
// match wins.
const Command kCommands[] = {
    {"run", &kRunUsage, RunRunCommand},
    {"play", &kPlayUsage, RunPlayCommand},
    {"autoplay", &kAutoplayUsage, RunAutoplayCommand},
    {"prefs", &kPrefsUsage, RunPrefsCommand},
    {"check-content", &kCheckContentUsage, RunCheckContentCommand},
};

// Nothing is added between the commands' texts, so each must end with its own newline.
void WriteUsage(std::ostream& stream) {
    stream << "usage: tuft COMMAND [ARGUMENTS] [OPTIONS]\n\ncommands:\n";
    for (const Command& command : kCommands) {
        stream << *command.usage;
    }
    stream << "\noptions of every command:\n"
              "  --data-dir DIR   the saves folder (default: $TUFT_DATA_DIR, else\n"
              "                   $XDG_DATA_HOME/tuftlings, else ~/.local/share/tuftlings)\n"
              "  --seed K         the seed of the game's random generator (default 1)\n"
              "  --content DIR    the content folder (default "
           << DefaultContentDir()
           << ")\n"
              "  -h, --help       print this text\n"
              "  --               every later argument is taken literally\n";
}

} // namespace

int RunTuft(const std::vector<std::string>& args, const platform::EnvironmentLookup& environment,
            std::ostream& out, std::ostream& err) {
    const CommandLine line = ParseCommandLine(args);
    if (!line.Ok()) {
        return ReportError(err, line.error);
    }
    // Help comes before the lookup of the command, so it is printed even when the command named is
    // unknown.
    if (line.options.help) {
        WriteUsage(out);
        return kExitOk;
    }
    if (line.arguments.empty()) {
        WriteUsage(err);
        return kExitUsage;
    }
    const std::string& name = line.arguments.front();
    for (const Command& command : kCommands) {
        if (command.name == name) {
            // For "prefs get volume" the command receives "get" and "volume". The context holds
            // only references, so this vector and the parsed line must live until the command
            // returns.
            const std::vector<std::string> rest(line.arguments.begin() + 1, line.arguments.end());
            return command.run({line.options, rest, environment, out, err});
        }
    }
    return ReportError(err, "unknown command '" + name + "' (tuft --help lists them)");
}

} // namespace tuft::cli
