/*
 * Steps the game without a window for a number of frames fixed before the first step, then reports
 * where it ended. Arguments, the dump path and the timeline file are checked before the session is
 * opened, so a mistake there costs nothing. The scene number and the word need the open engine and
 * are checked next, before the scene is loaded. After the last step come the summary, the dump and
 * the exit code, in that order. Each step gets the same frame time, independent of the real clock.
 */
#include "app/cli/run_command.h"

#include "app/cli/game_session.h"
#include "app/cli/option_rows.h"
#include "app/cli/output_path.h"
#include "app/cli/scene_number.h"
#include "app/cli/state_dump.h"
#include "app/cli/value_text.h"
#include "app/cli/word_option.h"
#include "app/game_summary.h"
#include "platform/input/timeline.h"
#include "platform/input/timeline_source.h"

#include <cmath>
#include <fstream>
#include <optional>

namespace tuft::cli {

const std::string_view kRunUsage =
    "  run --scene N [--frames F | --seconds S] [--dt D] [--input TIMELINE.json]\n"
    "      [--dump FILE] [--fail-on-error] [--word TEXT]\n"
    "                   load scene N and step it headless: F frames, S seconds, or until 2 s\n"
    "                   after the timeline's last event (else 10 s), frames of D s (1/60);\n"
    "                   at most a day of game time, D from 0.0001 to 1; --word plays the word,\n"
    "                   each glyph a level (12 at most), from scene 0 unless --scene says\n";

namespace {

constexpr double kDefaultSeconds = 10.0;
// A run steps at most a day of game time (the seconds rows refuse more), in frames of 0.1 ms to
// 1 s.
constexpr double kMaxRunSeconds = kMaxCommandSeconds;
// The lower bound also limits the frame count: a day in frames of 0.1 ms is 864,000,000, which
// fits even a 32-bit long.
constexpr double kMinDt = 1e-4;
constexpr double kMaxDt = 1.0;
// Leaves time for what the last event set off: 120 more frames at the default 1/60 s.
constexpr double kAfterLastEvent = 2.0;

// A `scene` of -1 means not given; the option row refuses negative numbers, so the user cannot
// type it. `frames` and `seconds` are optional so that giving both, or neither, can be told apart
// from a value.
struct RunArguments {
    int scene = -1;
    std::optional<long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::optional<std::string> input;
    std::optional<std::string> dump;
    bool failOnError = false;
    std::optional<std::string> word;
};

std::string SecondsText(double seconds) {
    return FormatFloat(static_cast<float>(seconds));
}

// Parses the command's own arguments; returns an error line, empty when they are fine.
std::string ParseRunArguments(const std::vector<std::string>& args, RunArguments& out) {
    // The rows write straight into `out`, so after a refusal it may hold some of the options; the
    // caller must not use it then.
    const platform::OptionRow rows[] = {
        WholeNumberOption("--scene", 0, out.scene),
        WholeNumberOption("--frames", 0, out.frames),
        SecondsOption("--seconds", out.seconds),
        SecondsOption("--dt", out.dt),
        platform::option::Text("--input", out.input),
        platform::option::Text("--dump", out.dump),
        platform::option::Flag("--fail-on-error", out.failOnError),
        WordOption(out.word),
    };
    if (std::string error = platform::ParseOptions("run", args, rows); !error.empty()) {
        return error;
    }
    // Has to come before the test for a missing scene, which would otherwise refuse `run --word
    // TEXT`.
    if (out.scene < 0 && out.word) {
        out.scene = 0;
    }
    if (out.scene < 0) {
        return "run: --scene N is required";
    }
    if (out.frames && out.seconds) {
        return "run: give --frames or --seconds, not both";
    }
    if (out.dt < kMinDt || out.dt > kMaxDt) {
        return "run: --dt takes " + SecondsText(kMinDt) + " to " + SecondsText(kMaxDt) +
               " seconds, not " + SecondsText(out.dt);
    }
    // --seconds is capped by its own row, but a frame count is only too long together with --dt:
    // 6,000,000 frames at 1/60 s are 100,000 s, past the 86,400 of a day, so both must be parsed
    // first.
    if (out.frames && static_cast<double>(*out.frames) * out.dt > kMaxRunSeconds) {
        return "run: --frames " + std::to_string(*out.frames) + " of " + SecondsText(out.dt) +
               " s pass a day of game time";
    }
    return {};
}

} // namespace

int RunRunCommand(const CommandContext& context) {
    RunArguments args;
    if (const std::string error = ParseRunArguments(context.arguments, args); !error.empty()) {
        return ReportError(context.err, error);
    }
    if (args.dump) {
        if (const std::string error = CheckOutputFile("run", "--dump", *args.dump);
            !error.empty()) {
            return ReportError(context.err, error);
        }
    }

    // Declared before the session because the engine's input is given its address; in reverse
    // destruction the session goes first and never holds a dangling source.
    std::optional<platform::TimelineSource> timeline;
    if (args.input) {
        try {
            timeline.emplace(platform::LoadTimelineFile(*args.input));
        } catch (const platform::TimelineError& e) {
            return ReportError(context.err, *args.input + ": " + e.what());
        }
    }

    std::optional<GameSession> session = OpenGameSession(context);
    if (!session) {
        return kExitUsage;
    }
    platform::Engine& engine = *session->engine;
    if (timeline) {
        engine.GetInput().AttachSource(&*timeline);
    }

    if (const std::string error = CheckSceneNumber("run", engine, args.scene); !error.empty()) {
        return ReportError(context.err, error);
    }
    // Declared after the session so that it ends while the engine it was started on still exists.
    std::unique_ptr<words::WordPlay> word;
    if (args.word) {
        word = StartWord(context, engine, "run", *args.word);
        if (!word) {
            return kExitUsage;
        }
    }
    if (!engine.LoadSceneNow(args.scene)) {
        return ReportError(context.err,
                           "run: scene " + std::to_string(args.scene) + " could not be loaded", 1);
    }

    // --frames 0 is accepted: the scene is loaded and reported without a step. Otherwise the
    // length is rounded up to whole frames: a last event at 3.5 s gives 5.5 s, or 330 frames at
    // 1/60 s, and 1 s in frames of 0.3 s gives 4.
    long frames = 0;
    if (args.frames) {
        frames = *args.frames;
    } else {
        // A timeline's events lie within a day, so this stays within a day and a bit.
        const double seconds = args.seconds ? *args.seconds
                               : timeline   ? timeline->LastEventTime() + kAfterLastEvent
                                            : kDefaultSeconds;
        // A hair below so that 1 s at 0.25 s is 4 frames, not 5 from rounding.
        frames = static_cast<long>(std::ceil(seconds / args.dt - 1e-9));
    }
    for (long i = 0; i < frames; ++i) {
        engine.Step(args.dt);
    }
    // Read after the stepping, since the game may have moved on from the scene given by --scene.
    const platform::Scene& scene = engine.CurrentScene();
    context.out << "tuft run: " << frames << " frames, " << engine.Time().GameTime()
                << " s of game time; scene " << scene.BuildIndex() << " '" << scene.Name() << "'\n";
    if (const std::optional<std::string> game = GameSummaryLine(engine)) {
        context.out << *game << '\n';
    }

    // Written before the exit code is decided, so a run that ends in failure below still leaves
    // its dump to look at.
    if (args.dump) {
        if (const std::string error = WriteStateDump(engine, *args.dump, "run"); !error.empty()) {
            return ReportError(context.err, error);
        }
    }
    // A failed scene load fails the run even without --fail-on-error, which is needed only for
    // other logged errors.
    if (engine.FailedSceneLoads() > 0) {
        return ReportError(context.err,
                           "run: " + std::to_string(engine.FailedSceneLoads()) +
                               " scene load(s) failed during the run (the errors are above)",
                           1);
    }
    if (args.failOnError && engine.GetLogger().Count(platform::LogLevel::Error) > 0) {
        return ExitKeepingSaves(*session, context, "run", 1);
    }
    return ExitKeepingSaves(*session, context, "run", kExitOk);
}

} // namespace tuft::cli
