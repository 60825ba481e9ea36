// The table-driven option parser every command and tool reads its options with: rows take their
// values, and each kind of mistake is one line naming the command and the argument.
#include "platform/core/command_options.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Drives ParseOptions with a small made-up command called "demo" and checks the values it stores
// and the error text it returns. Parse builds the option rows over a fresh Parsed, so the parser
// writes straight into the fields that the tests then read. An empty error means that the
// arguments were accepted.
struct Parsed {
    std::optional<std::string> input;
    bool quiet = false;
    int level = 0;
    std::vector<std::string> positional;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args, bool takePositional = false) {
    Parsed p;
    // The rows refer to the fields of p, so p must outlive the parsing. The third row is written
    // by hand to show a value with its own check.
    const OptionRow rows[] = {
        option::Text("--input", p.input),
        option::Flag("--quiet", p.quiet),
        {"--level", true,
         [&p](const std::string& value) -> std::string {
             // A returned text is the mistake, and the parser puts the command and option in front
             // of it: "3" gives 'demo: --level takes 1 or 2, not "3"'.
             if (value != "1" && value != "2") {
                 return "takes 1 or 2, not \"" + value + "\"";
             }
             // Correct only after the check above, which leaves a single digit: '2' - '0' is 2.
             p.level = value[0] - '0';
             return {};
         }},
    };
    // A null list means that the command takes no positional arguments, so "file.txt" is then an
    // unknown argument.
    p.error = ParseOptions("demo", args, rows, takePositional ? &p.positional : nullptr);
    return p;
}

TEST(CommandOptions, RowsTakeTheirValuesInAnyOrder) {
    const Parsed p = Parse({"--level", "2", "--quiet", "--input", "t.json"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.input, "t.json");
    EXPECT_TRUE(p.quiet);
    EXPECT_EQ(p.level, 2);
}

TEST(CommandOptions, EachMistakeIsOneLineNamingTheCommand) {
    // The repeated --input has the same value both times and is still refused, so the rule is
    // about the option and not about a conflict of values.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--nope"}, "demo: unknown argument \"--nope\""},
        {{"file.txt"}, "demo: unknown argument \"file.txt\""},
        {{"--input"}, "demo: --input needs a value"},
        {{"--level", "3"}, "demo: --level takes 1 or 2, not \"3\""},
        {{"--quiet", "--level"}, "demo: --level needs a value"},
        // A second value would silently win over the first.
        {{"--level", "1", "--level", "2"}, "demo: --level is given more than once"},
        {{"--input", "a", "--quiet", "--input", "a"}, "demo: --input is given more than once"},
        {{"--quiet", "--quiet"}, "demo: --quiet is given more than once"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.args).error, c.error) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandOptions, PositionalArgumentsAreKeptWhenTheCommandTakesThem) {
    const Parsed p = Parse({"a.json", "--quiet", "b.json"}, true);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.positional, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(Parse({"--nope"}, true).error, "demo: unknown argument \"--nope\"")
        << "an unknown option is still refused";
}

} // namespace
} // namespace platform
