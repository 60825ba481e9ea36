/*
 * Plays a number of levels with the bot on a newly opened game session and turns the outcome into
 * text and an exit code. The options, the recording's path, the session and the word are each
 * checked before the first level is played, so a refused request plays nothing. One RunAutoplay
 * call then does the playing, telling its progress to an AutoplayReport and filling the recording
 * through a pointer in its options. The totals, the timeline file, the missed goal if any and the
 * check of the saves follow in that order.
 */
#include "app/cli/autoplay_command.h"

#include "app/autoplay/autoplay_runner.h"
#include "app/cli/autoplay_report.h"
#include "app/cli/game_session.h"
#include "app/cli/option_rows.h"
#include "app/cli/output_path.h"
#include "app/cli/word_option.h"
#include "gameflow/storage_manager.h"
#include "platform/input/timeline.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace tuft::cli {

const std::string_view kAutoplayUsage =
    "  autoplay [--level L] [--levels N] [--max-seconds S] [--record TIMELINE.json]\n"
    "           [--word TEXT]\n"
    "                   the bot plays N levels (1) through the input path, from level L (stores\n"
    "                   L first; default the stored level), at most S s of game time a level\n"
    "                   (600); exit 1 with the reason when a goal was not reached; --record\n"
    "                   writes its input as a timeline that tuft run --input replays; --word\n"
    "                   plays the word's levels left (each glyph a level, 12 at most)\n";

namespace {

struct AutoplayArguments {
    std::optional<int> level;
    // Stays empty when the option is absent, so that a word can supply its own count in place of
    // the default of 1.
    std::optional<int> levels;
    double maxSeconds = 600.0;
    std::optional<std::string> record;
    std::optional<std::string> word;
};

// Each row ties an option to the field it fills. Returns the error text, empty when the arguments
// were accepted.
std::string ParseAutoplayArguments(const std::vector<std::string>& args, AutoplayArguments& out) {
    const platform::OptionRow rows[] = {
        WholeNumberOption("--level", 0, out.level), WholeNumberOption("--levels", 1, out.levels),
        SecondsOption("--max-seconds", out.maxSeconds),
        platform::option::Text("--record", out.record), WordOption(out.word)};
    return platform::ParseOptions("autoplay", args, rows);
}

} // namespace

int RunAutoplayCommand(const CommandContext& context) {
    AutoplayArguments args;
    if (const std::string error = ParseAutoplayArguments(context.arguments, args); !error.empty()) {
        return ReportError(context.err, error);
    }
    // Before the bot plays: its progress is stored as it goes, and a recording that cannot be
    // written would be lost only after that.
    if (args.record) {
        if (const std::string error = CheckOutputFile("autoplay", "--record", *args.record);
            !error.empty()) {
            return ReportError(context.err, error);
        }
    }
    std::optional<GameSession> session = OpenGameSession(context);
    if (!session) {
        return kExitUsage;
    }
    platform::Engine& engine = *session->engine;
    if (args.level) {
        engine.Prefs().SetInt(gameflow::StorageManager::kCurrentLevelKey, *args.level);
    }
    // Declared after the session, so it lives through the whole run and is destroyed before the
    // engine it was started on.
    std::unique_ptr<words::WordPlay> word;
    if (args.word) {
        word = StartWord(context, engine, "autoplay", *args.word);
        if (!word) {
            return kExitUsage;
        }
        // A word plays its levels left, or as many of them as --levels asks.
        args.levels = std::min(args.levels.value_or(word->LevelsLeft()), word->LevelsLeft());
    }
    // For a word with 5 levels left this is 3 with --levels 3, 5 with --levels 9 and 5 without
    // --levels. The default of 1 counts only when no word is given.
    const int levels = args.levels.value_or(1);

    context.out << "autoplay: " << levels << (levels == 1 ? " level" : " levels")
                << "; the bot plays each level by touch: colour, felt, trim, eyes, mouth, pieces\n";
    // Redraw the bar in place only where a person watches it.
    const bool live = &context.err == &std::cerr && isatty(STDERR_FILENO) == 1;
    AutoplayReport report(context.out, context.err, live);
    autoplay::AutoplayOptions options;
    options.levels = levels;
    options.maxSecondsPerLevel = args.maxSeconds;
    // Owned here and only lent to the options, so it must outlive the RunAutoplay call.
    platform::InputTimeline recording;
    if (args.record) {
        options.record = &recording;
    }

    const auto start = std::chrono::steady_clock::now();
    const autoplay::AutoplayResult result = autoplay::RunAutoplay(engine, options, &report);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long frames = 0;
    double gameSeconds = 0.0;
    int finished = 0;
    // Unfinished levels add their frames and time too. The finished ones are set against the
    // levels asked for, not against the number of outcomes.
    for (const autoplay::LevelOutcome& level : result.levels) {
        frames += level.frames;
        gameSeconds += level.gameSeconds;
        finished += level.completed ? 1 : 0;
    }
    context.out << "autoplay: " << finished << " of " << levels << " levels finished, " << frames
                << " frames, " << FormatFixed(gameSeconds, 2) << " s of game time in "
                << FormatFixed(wall, 2) << " s";
    // Guards the division. The speed uses the engine's own clock, not the sum above: 120 s of game
    // time in 4 s prints "30x real time".
    if (wall > 0.0) {
        context.out << " (" << FormatFixed(engine.Time().GameTime() / wall, 0) << "x real time)";
    }
    context.out << '\n';
    // Written whether or not the goals were reached: a missed goal is the replay most wanted.
    if (args.record) {
        // A timeline that cannot be written ends the command here, ahead of the report of a missed
        // goal.
        try {
            platform::SaveTimelineFile(*args.record, recording);
        } catch (const platform::TimelineError& e) {
            return ReportError(context.err, "autoplay: " + *args.record + ": " + e.what());
        }
    }
    // The explicit 1 replaces ReportError's default of 2, which keeps a missed goal apart from bad
    // arguments.
    if (!result.Ok()) {
        return ReportError(context.err, "autoplay: " + result.failure, 1);
    }
    return ExitKeepingSaves(*session, context, "autoplay", kExitOk);
}

} // namespace tuft::cli
