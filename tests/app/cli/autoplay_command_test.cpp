// `tuft autoplay` as people run it: the built binary on the project's content and a fresh data
// folder.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace tuft {
namespace {

using nlohmann::json;
using platform::testing_support::ReadBytes;
using platform::testing_support::TempFolder;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

class AutoplayCommand : public ::testing::Test {
protected:
    TuftRun Tuft(Args args, const std::string& saves = "saves") const {
        Args all{"--data-dir", (m_temp.Path() / saves).string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + (m_temp.Path() / "home").string()}, m_temp.Path());
    }

    TempFolder m_temp;
};

struct FinishedLine {
    int level = -1;
    std::string letter;
    long frames = 0;
    int colour = -1;
    int eye = -1;
    int mouth = -1;
};

// The lines of a level finished with every goal reached, "level 3 (D): 1580 frames, 26.33 s of
// game time (felted in 6.78 s, the step advanced 0.80 s later, trimmed with the pointer in 9.50 s;
// colour 2, eye 1, mouth 1, 2 pieces dropped; Winning shown)", in order: no step passed with the
// debug key and the winning node shown. (No std::regex: GCC 12 warns inside it at
// -O2.)
std::vector<FinishedLine> FinishedLines(const std::string& out) {
    std::vector<FinishedLine> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        FinishedLine parsed;
        char letter[8] = {};
        double seconds = 0.0;
        double felted = 0.0;
        double advanced = 0.0;
        double trimmed = 0.0;
        int pieces = 0;
        int consumed = 0;
        if (std::sscanf(line.c_str(),
                        "level %d (%7[A-Z]): %ld frames, %lf s of game time (felted in %lf s, "
                        "the step advanced %lf s later%n",
                        &parsed.level, letter, &parsed.frames, &seconds, &felted, &advanced,
                        &consumed) != 6 ||
            !line.ends_with("; Winning shown)")) {
            continue;
        }
        std::string rest = line.substr(static_cast<std::size_t>(consumed));
        // The trim step's own advance delay is part of its time.
        if (std::sscanf(rest.c_str(), ", trimmed with the pointer in %lf s%n", &trimmed,
                        &consumed) != 1 ||
            trimmed < 0.8) {
            ADD_FAILURE() << "no trim time: " << line;
            continue;
        }
        rest = rest.substr(static_cast<std::size_t>(consumed));
        if (std::sscanf(rest.c_str(), "; colour %d, eye %d, mouth %d, %d pieces", &parsed.colour,
                        &parsed.eye, &parsed.mouth, &pieces) != 4) {
            ADD_FAILURE() << "no choices: " << line;
            continue;
        }
        EXPECT_NEAR(advanced, 0.8, 1e-9) << line;
        EXPECT_EQ(pieces, 2) << line;
        parsed.letter = letter;
        found.push_back(parsed);
    }
    return found;
}

TEST_F(AutoplayCommand, PlaysLevelZeroOnAFreshDataFolder) {
    const TuftRun run = Tuft({"autoplay"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<FinishedLine> lines = FinishedLines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].level, 0);
    EXPECT_EQ(lines[0].letter, "A");
    // Every goal reached: no missed goal is reported.
    EXPECT_EQ(run.err.find("tuft: autoplay:"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("autoplay: 1 of 1 levels finished"), std::string::npos) << run.out;
    // Without a terminal the progress bar is written at each quarter, up to full.
    EXPECT_NE(run.err.find("level 0 (A): felting [..............................]   0%"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("level 0 (A): felting [##############################] 100%"),
              std::string::npos)
        << run.err;

    // The completion was saved: the next run starts level 1.
    const TuftRun stored = Tuft({"prefs", "get", "CurrentLevel"});
    EXPECT_EQ(stored.out, "1\n");
}

TEST_F(AutoplayCommand, PlaysEveryLetterInOneRun) {
    const TuftRun run = Tuft({"autoplay", "--levels", "26"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<FinishedLine> lines = FinishedLines(run.out);
    ASSERT_EQ(lines.size(), 26u) << run.out;
    for (int i = 0; i < 26; ++i) {
        const FinishedLine& line = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(line.level, i);
        EXPECT_EQ(line.letter, std::string(1, static_cast<char>('A' + i)));
        EXPECT_GT(line.frames, 0);
    }
    EXPECT_NE(run.out.find("autoplay: 26 of 26 levels finished"), std::string::npos);
}

TEST_F(AutoplayCommand, StartsFromTheLevelAskedFor) {
    const TuftRun run = Tuft({"autoplay", "--level", "26"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Level 26 of a 26-letter table is the letter A again.
    const std::vector<FinishedLine> lines = FinishedLines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].level, 26);
    EXPECT_EQ(lines[0].letter, "A");
    EXPECT_EQ(Tuft({"prefs", "get", "CurrentLevel"}).out, "27\n");
}

TEST_F(AutoplayCommand, ALevelAskingForAnItemStillLockedIsAMissedGoal) {
    // Level 27 (B) asks for the second eye, which a fresh install has not unlocked: jumping there
    // skipped the completions that unlock it.
    const TuftRun run = Tuft({"autoplay", "--level", "27"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.ends_with("tuft: autoplay: level 27 (B): step 2 (Eyes): eye 1 is locked\n"))
        << run.err;
    EXPECT_EQ(Tuft({"prefs", "get", "CurrentLevel"}).out, "27\n");
}

TEST_F(AutoplayCommand, RecordsItsInputAsATimelineThatReplaysTheLevel) {
    const std::string timeline = (m_temp.Path() / "bot.json").string();
    const TuftRun bot = Tuft({"autoplay", "--record", timeline});
    ASSERT_EQ(bot.exitCode, 0) << bot.out << bot.err;

    // Nothing but the recorded input, on saves of its own, plays the level to its end: the bot
    // reached its goals through the input path alone. The level completes two seconds after the
    // last drop, the timeline's last event, so the replay runs a little longer than that.
    const double last = json::parse(ReadBytes(timeline))["events"].back()["t"].get<double>();
    const TuftRun replay =
        Tuft({"run", "--scene", "0", "--input", timeline, "--seconds", std::to_string(last + 4.0)},
             "replay-saves");
    ASSERT_EQ(replay.exitCode, 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("state GameComplete (stored level 1)"), std::string::npos)
        << replay.out;
}

// The reports of one won level, level n of the analytics numbering, in the facade's order.
std::vector<json> WonLevelReports(int n) {
    const std::string level = std::to_string(n);
    return {
        {{"sdk", "analytics"},
         {"call", "progression"},
         {"args", {{"status", "Start"}, {"progression", level}}}},
        {{"sdk", "analytics"},
         {"call", "design_event"},
         {"args", {{"eventId", "level_start :" + level}}}},
        {{"sdk", "appmetrics"},
         {"call", "report_event"},
         {"args", {{"name", "level_start"}, {"params", {{"level", level}}}}}},
        {{"sdk", "appmetrics"}, {"call", "flush"}, {"args", json::object()}},
        {{"sdk", "analytics"},
         {"call", "progression"},
         {"args", {{"status", "Complete"}, {"progression", level}, {"score", n}}}},
        {{"sdk", "analytics"},
         {"call", "design_event"},
         {"args", {{"eventId", "level_finished :" + level}}}},
        {{"sdk", "appmetrics"},
         {"call", "report_event"},
         {"args",
          {{"name", "level_finish"},
           {"params", {{"level", level}, {"result", "win"}, {"progress", "100%"}}}}}},
        {{"sdk", "appmetrics"}, {"call", "flush"}, {"args", json::object()}},
    };
}

TEST_F(AutoplayCommand, WinsThreeLevelsByTouchWithTheirUnlocksAndReports) {
    const TuftRun run = Tuft({"autoplay", "--levels", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Every goal reached: no missed goal is reported.
    EXPECT_EQ(run.err.find("tuft: autoplay:"), std::string::npos) << run.err;
    const std::vector<FinishedLine> lines = FinishedLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].level, i);
    }
    EXPECT_NE(run.out.find("autoplay: 3 of 3 levels finished"), std::string::npos) << run.out;

    // Three completions, three unlocks along the rotation: eyes, mouths, eyes.
    const auto stored = [this](const std::string& key) { return Tuft({"prefs", "get", key}).out; };
    EXPECT_EQ(stored("CurrentLevel"), "3\n");
    EXPECT_EQ(stored("UNLOCK_EYES"), "3\n");
    EXPECT_EQ(stored("UNLOCK_MOUTHS"), "2\n");
    EXPECT_EQ(stored("LAST_CAT_UNLOCK"), "foo1\n");

    // Each level's start and win reports, in the facade's order, the three levels one after the
    // other; the whole seconds of play are checked apart.
    std::vector<json> reports;
    std::vector<int> seconds;
    std::istringstream events(ReadBytes(m_temp.Path() / "saves" / "events.jsonl"));
    for (std::string line; std::getline(events, line);) {
        json call = json::parse(line);
        const std::string name = call["call"];
        if ((call["sdk"] != "analytics" && call["sdk"] != "appmetrics") || name == "initialize" ||
            name == "subscribe_impressions") {
            continue;
        }
        if (call["args"].contains("params") && call["args"]["params"].contains("time")) {
            seconds.push_back(std::stoi(call["args"]["params"]["time"].get<std::string>()));
            call["args"]["params"].erase("time");
        }
        reports.push_back(std::move(call));
    }
    std::vector<json> expected;
    for (int n = 1; n <= 3; ++n) {
        const std::vector<json> level = WonLevelReports(n);
        expected.insert(expected.end(), level.begin(), level.end());
    }
    EXPECT_EQ(reports, expected);
    ASSERT_EQ(seconds.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // From the level's start to its completion, which the summary line's game time includes.
        EXPECT_GT(seconds[i], 5) << i;
    }
}

TEST_F(AutoplayCommand, ExitsOneWithTheReasonWhenAGoalIsMissed) {
    const TuftRun run = Tuft({"autoplay", "--max-seconds", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("tuft: autoplay: level 0 (A): gave up after 2 s of game time waiting "
                           "for the felt step's progress to reach 1\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("level 0 (A): not finished after"), std::string::npos) << run.out;
}

TEST_F(AutoplayCommand, RefusesBadArgumentsWithOneLine) {
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"--levels", "0"}, "tuft: autoplay: --levels takes a whole number >= 1, not \"0\"\n"},
        {{"--level", "-1"}, "tuft: autoplay: --level takes a whole number >= 0, not \"-1\"\n"},
        {{"--max-seconds", "0"},
         "tuft: autoplay: --max-seconds takes a number of seconds > 0, not \"0\"\n"},
        {{"--levels"}, "tuft: autoplay: --levels needs a value\n"},
        {{"--fast"}, "tuft: autoplay: unknown argument \"--fast\"\n"},
    };
    for (const auto& c : cases) {
        Args args{"autoplay"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TuftRun run = Tuft(args);
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace tuft
