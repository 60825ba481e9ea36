// `tuft autoplay` as people run it: the built binary on the project's content and a fresh data
// folder.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tuft {
namespace {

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
};

// The lines of a finished level, "level 3 (D): 580 frames, 9.65 s of game time (felted in
// 6.78 s, the step advanced 0.80 s later, trimmed with the pointer in 9.50 s; Eyes, Mouth and
// Decorate passed with the debug key X)", in order: the trim step passed by the swept pointer,
// not by the key. (No std::regex: GCC 12 warns inside it at -O2.)
std::vector<FinishedLine> FinishedLines(const std::string& out) {
    constexpr std::string_view kTail = " s; Eyes, Mouth and Decorate passed with the debug key X)";
    std::vector<FinishedLine> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        FinishedLine parsed;
        char letter[8] = {};
        double seconds = 0.0;
        double felted = 0.0;
        double advanced = 0.0;
        double trimmed = 0.0;
        int consumed = 0;
        if (std::sscanf(line.c_str(),
                        "level %d (%7[A-Z]): %ld frames, %lf s of game time (felted in %lf s, "
                        "the step advanced %lf s later, trimmed with the pointer in %lf%n",
                        &parsed.level, letter, &parsed.frames, &seconds, &felted, &advanced,
                        &trimmed, &consumed) != 7 ||
            line.substr(static_cast<std::size_t>(consumed)) != kTail) {
            continue;
        }
        EXPECT_NEAR(advanced, 0.8, 1e-9) << line;
        // The trim step's own advance delay is part of it.
        EXPECT_GE(trimmed, 0.8) << line;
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
    const TuftRun run = Tuft({"autoplay", "--level", "27"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Level 27 of a 26-letter table is the letter B.
    const std::vector<FinishedLine> lines = FinishedLines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].level, 27);
    EXPECT_EQ(lines[0].letter, "B");
    EXPECT_EQ(Tuft({"prefs", "get", "CurrentLevel"}).out, "28\n");
}

TEST_F(AutoplayCommand, RecordsItsInputAsATimelineThatReplaysTheLevel) {
    const std::string timeline = (m_temp.Path() / "bot.json").string();
    const TuftRun bot = Tuft({"autoplay", "--record", timeline});
    ASSERT_EQ(bot.exitCode, 0) << bot.out << bot.err;

    // Nothing but the recorded input, on saves of its own, plays the level to its end: the bot
    // reached its goals through the input path alone.
    const TuftRun replay = Tuft({"run", "--scene", "0", "--input", timeline}, "replay-saves");
    ASSERT_EQ(replay.exitCode, 0) << replay.out << replay.err;
    EXPECT_NE(replay.out.find("state GameComplete (stored level 1)"), std::string::npos)
        << replay.out;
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
