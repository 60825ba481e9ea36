#include "app/cli/run_command.h"

#include "app/cli/game_session.h"
#include "app/cli/state_dump.h"
#include "app/cli/value_text.h"
#include "app/game_summary.h"
#include "platform/input/timeline.h"
#include "platform/input/timeline_source.h"

#include <cmath>
#include <fstream>
#include <optional>

namespace tuft::cli {

const std::string_view kRunUsage =
    "  run --scene N [--frames F | --seconds S] [--dt D] [--input TIMELINE.json]\n"
    "      [--dump FILE] [--fail-on-error]\n"
    "                   load scene N and step it headless: F frames, S seconds, or until 2 s\n"
    "                   after the timeline's last event (else 10 s), frames of D s (1/60)\n";

namespace {

constexpr double kDefaultSeconds = 10.0;
constexpr double kAfterLastEvent = 2.0;

struct RunArguments {
    int scene = -1;
    std::optional<long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::optional<std::string> input;
    std::optional<std::string> dump;
    bool failOnError = false;
};

// Parses the command's own arguments; returns an error line, empty when they are fine.
std::string ParseRunArguments(const std::vector<std::string>& args, RunArguments& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= args.size()) {
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--fail-on-error") {
            out.failOnError = true;
        } else if (arg == "--scene" || arg == "--frames" || arg == "--seconds" || arg == "--dt" ||
                   arg == "--input" || arg == "--dump") {
            if (!value(text)) {
                return "run: " + arg + " needs a value";
            }
            if (arg == "--scene" || arg == "--frames") {
                const auto number = ParseInt32(text);
                if (!number || *number < 0) {
                    return "run: " + arg + " takes a whole number >= 0, not \"" + text + "\"";
                }
                if (arg == "--scene") {
                    out.scene = *number;
                } else {
                    out.frames = *number;
                }
            } else if (arg == "--seconds" || arg == "--dt") {
                const auto number = ParseFiniteFloat(text);
                if (!number || *number <= 0.0f) {
                    return "run: " + arg + " takes a number of seconds > 0, not \"" + text + "\"";
                }
                (arg == "--dt" ? out.dt : out.seconds.emplace()) = static_cast<double>(*number);
            } else if (arg == "--input") {
                out.input = text;
            } else {
                out.dump = text;
            }
        } else {
            return "run: unknown argument \"" + arg + "\"";
        }
    }
    if (out.scene < 0) {
        return "run: --scene N is required";
    }
    if (out.frames && out.seconds) {
        return "run: give --frames or --seconds, not both";
    }
    return {};
}

} // namespace

int RunRunCommand(const CommandContext& context) {
    RunArguments args;
    if (const std::string error = ParseRunArguments(context.arguments, args); !error.empty()) {
        return ReportError(context.err, error);
    }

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

    if (!engine.LoadSceneNow(args.scene)) {
        return ReportError(context.err,
                           "run: scene " + std::to_string(args.scene) + " could not be loaded", 1);
    }

    long frames = 0;
    if (args.frames) {
        frames = *args.frames;
    } else {
        const double seconds = args.seconds ? *args.seconds
                               : timeline   ? timeline->LastEventTime() + kAfterLastEvent
                                            : kDefaultSeconds;
        // A hair below so that 1 s at 0.25 s is 4 frames, not 5 from rounding.
        frames = static_cast<long>(std::ceil(seconds / args.dt - 1e-9));
    }
    for (long i = 0; i < frames; ++i) {
        engine.Step(args.dt);
    }
    const platform::Scene& scene = engine.CurrentScene();
    context.out << "tuft run: " << frames << " frames, " << engine.Time().GameTime()
                << " s of game time; scene " << scene.BuildIndex() << " '" << scene.Name() << "'\n";
    if (const std::optional<std::string> game = GameSummaryLine(engine)) {
        context.out << *game << '\n';
    }

    if (args.dump) {
        std::ofstream file(*args.dump, std::ios::binary | std::ios::trunc);
        file << DumpState(engine).dump(2) << '\n';
        if (!file) {
            return ReportError(context.err, "run: cannot write the dump to " + *args.dump);
        }
    }
    if (args.failOnError && engine.GetLogger().Count(platform::LogLevel::Error) > 0) {
        return 1;
    }
    return kExitOk;
}

} // namespace tuft::cli
