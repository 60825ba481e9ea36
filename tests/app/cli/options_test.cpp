// The common options of `tuft`: both spellings, anywhere before `--`, and their errors.
#include "app/cli/options.h"

#include <gtest/gtest.h>

namespace tuft::cli {
namespace {

using Args = std::vector<std::string>;

// Hands argument lists straight to ParseCommandLine, with no child process, and checks its three
// results: the options, the arguments left over in their order, and the error, which has to be one
// line that mentions an option.
TEST(ParseCommandLine, DefaultsWhenNoOptionIsGiven) {
    const CommandLine line = ParseCommandLine({"prefs", "list"});
    ASSERT_TRUE(line.Ok()) << line.error;
    EXPECT_FALSE(line.options.dataDir.has_value());
    EXPECT_EQ(line.options.seed, 1u);
    EXPECT_EQ(line.options.contentDir, DefaultContentDir());
    EXPECT_FALSE(line.options.help);
    EXPECT_EQ(line.arguments, (Args{"prefs", "list"}));
}

TEST(ParseCommandLine, TakesOptionsAnywhereBeforeTheLiteralMarker) {
    // The seed is 2^64 - 1, the largest value 64 unsigned bits hold, so reading it through a
    // signed or floating type would break this case.
    const CommandLine line =
        ParseCommandLine({"--seed", "18446744073709551615", "prefs", "--data-dir=/tmp/s", "set",
                          "--content", "c", "-5", "--", "--seed", "9"});
    ASSERT_TRUE(line.Ok()) << line.error;
    EXPECT_EQ(line.options.seed, 18446744073709551615u);
    EXPECT_EQ(line.options.dataDir, "/tmp/s");
    EXPECT_EQ(line.options.contentDir, "c");
    // -5 is no option and stays as an argument. The marker is kept too, and the --seed after it
    // neither changes the seed nor counts as a repeat.
    EXPECT_EQ(line.arguments, (Args{"prefs", "set", "-5", "--", "--seed", "9"}));
    EXPECT_TRUE(ParseCommandLine({"prefs", "-h"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
}

TEST(ParseCommandLine, RejectsBadOptionValuesWithOneLine) {
    // 18446744073709551616 is one past the largest seed.
    const Args cases[] = {
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--seed", "18446744073709551616"},
        {"--seed=", "prefs"},
        {"--seed", "1", "--seed=2"},
        {"--data-dir"},
        {"--data-dir", "--seed", "3"},
        {"--data-dir="},
        {"--content"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CommandLine line = ParseCommandLine(args);
        EXPECT_FALSE(line.Ok());
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
        EXPECT_NE(line.error.find("--"), std::string::npos) << line.error;
    }
}

} // namespace
} // namespace tuft::cli
