#include "app/autoplay/autoplay_runner.h"

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/input_recorder.h"
#include "platform/input/scripted_source.h"

#include <sstream>

namespace tuft::autoplay {

namespace {

std::string Seconds(double seconds) {
    std::ostringstream text;
    text.precision(3);
    text << seconds << " s";
    return text.str();
}

// The goals of a level the bot says it completed; empty when all were reached.
std::string MissedGoal(const LevelOutcome& level) {
    if (!level.failure.empty()) {
        return level.failure;
    }
    if (level.feltSeconds < 0.0) {
        return "the felt step's progress never reached 1";
    }
    if (!level.toolHidden) {
        return "the felting tool was still shown when the progress reached 1";
    }
    if (level.feltAdvanceDelay < 0.0) {
        return "the felt step never advanced";
    }
    if (!level.completed) {
        return "the level did not complete";
    }
    if (!level.winningShown) {
        return "the level's own colour, eyes and mouth were placed but the winning node stayed "
               "hidden";
    }
    if (!level.winScreenShown) {
        return "the win screen did not come up";
    }
    return {};
}

// The steps passed with the debug key: goals missed even though the level went on. Told after
// every other missed goal, which says more.
std::string KeyedGoal(const LevelOutcome& level) {
    std::string keyed;
    for (const StepRecord& step : level.steps) {
        if (step.keyed) {
            keyed += (keyed.empty() ? "" : ", ") +
                     ("step " + std::to_string(step.index) + " (" + step.name + ")");
        }
    }
    return keyed.empty() ? keyed : keyed + " passed with the debug key";
}

} // namespace

std::string LevelName(const LevelOutcome& level) {
    std::string name = "level " + std::to_string(level.storedLevel);
    if (!level.label.empty()) {
        name += " (" + level.label + ")";
    }
    return name;
}

AutoplayResult RunAutoplay(platform::Engine& engine, const AutoplayOptions& options,
                           AutoplayListener* listener) {
    AutoplayResult result;
    platform::ScriptedSource input;
    // Input is kept only when it is to be recorded: a run of many levels would otherwise hold
    // every event it ever gave.
    if (options.record != nullptr) {
        *options.record = {};
    }
    InputRecorder recorder(input, engine.GetInput().State().Screen().size, options.record);
    engine.GetInput().AttachSource(&recorder);
    // Detaches the source however the run ends.
    struct Finish {
        platform::Engine& engine;
        ~Finish() { engine.GetInput().AttachSource(nullptr); }
    } finish{engine};

    if (!engine.LoadSceneNow(options.bootScene)) {
        result.failure = "scene " + std::to_string(options.bootScene) + " could not be loaded";
        return result;
    }
    AutoplayBot bot(engine, input, options.levels, listener);
    double waitStart = engine.Time().GameTime();
    std::size_t levelsSeen = 0;
    while (true) {
        bot.Act();
        if (bot.Done()) {
            break;
        }
        if (bot.Levels().size() != levelsSeen) {
            levelsSeen = bot.Levels().size();
            waitStart = engine.Time().GameTime();
        }
        // A level's budget runs from the end of the one before it, so the wait for the next
        // level to load counts against the next one.
        if (engine.Time().GameTime() - waitStart > options.maxSecondsPerLevel) {
            bot.GiveUp("gave up after " + Seconds(options.maxSecondsPerLevel) +
                       " of game time waiting for " + bot.Waiting());
            break;
        }
        engine.Step(options.dt);
        ++result.frames;
    }

    result.levels = bot.Levels();
    for (const auto goal : {MissedGoal, KeyedGoal}) {
        for (const LevelOutcome& level : result.levels) {
            if (const std::string missed = goal(level); !missed.empty()) {
                result.failure =
                    (level.storedLevel >= 0 ? LevelName(level) + ": " : std::string()) + missed;
                return result;
            }
        }
    }
    if (static_cast<int>(result.levels.size()) < options.levels) {
        result.failure = "played " + std::to_string(result.levels.size()) + " of " +
                         std::to_string(options.levels) + " levels";
    }
    return result;
}

} // namespace tuft::autoplay
