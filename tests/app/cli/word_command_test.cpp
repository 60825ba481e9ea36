// `tuft autoplay --word` and the other commands' --word as people run them: the built binary on
// the project's content and a fresh data folder. The bot wins every glyph of a word by touch, the
// word's progress survives a restart under its own keys and never moves CurrentLevel, and a word
// that cannot be played is refused with one line.
#include "tests/app/run_tuft.h"
#include "tests/platform/storage/temp_folder.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace tuft {
namespace {

using platform::testing_support::TempFolder;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::LineCount;
using testing_support::RunTuftBinary;
using testing_support::TuftRun;
using Args = std::vector<std::string>;

class WordCommand : public ::testing::Test {
protected:
    TuftRun Tuft(Args args) const {
        Args all{"--data-dir", (m_temp.Path() / "saves").string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunTuftBinary(all, {"HOME=" + (m_temp.Path() / "home").string()}, m_temp.Path());
    }
    // A saved int, or "" when the key is absent.
    std::string Saved(const std::string& key) const {
        const TuftRun get = Tuft({"prefs", "get", key});
        return get.exitCode == 0 ? get.out : "";
    }

    TempFolder m_temp;
};

TEST_F(WordCommand, TheBotWinsEveryGlyphOfAWordByTouch) {
    const TuftRun run = Tuft({"autoplay", "--word", "Zoë 42"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("5 of 5 levels finished"));
    EXPECT_THAT(run.err, Not(HasSubstr("debug key")));
    EXPECT_EQ(Saved("WORD_LEVEL"), "5\n");
    EXPECT_EQ(Saved("WORD"), "Zoë 42\n");
    // The table's place is where it was: no level of it was played.
    EXPECT_EQ(Saved("CurrentLevel"), "");
}

TEST_F(WordCommand, AWordGoesOnAfterARestartAndNeverMovesTheTablesLevel) {
    // One level of the table first, so that the player stands at its level 1 with its unlock.
    ASSERT_EQ(Tuft({"autoplay"}).exitCode, 0);
    ASSERT_EQ(Saved("CurrentLevel"), "1\n");
    const TuftRun first = Tuft({"autoplay", "--word", "Io", "--levels", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_EQ(Saved("WORD_LEVEL"), "1\n");

    const TuftRun second = Tuft({"autoplay", "--word", "Io"});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_THAT(second.out, HasSubstr("2 levels, 1 to play"));
    EXPECT_THAT(second.out, HasSubstr("1 of 1 levels finished"));
    EXPECT_EQ(Saved("WORD_LEVEL"), "2\n");
    EXPECT_EQ(Saved("CurrentLevel"), "1\n");
}

TEST_F(WordCommand, AGlyphTheFontLacksIsNamedAndTheRestPlays) {
    const TuftRun run = Tuft({"autoplay", "--word",
                              "\xE4\xB8\xAD"
                              "L"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.err, HasSubstr("no glyph for \xE4\xB8\xAD; the rest of the word plays"));
    EXPECT_THAT(run.out, HasSubstr("1 of 1 levels finished"));
}

TEST_F(WordCommand, AWordThatCannotBePlayedIsRefusedWithOneLine) {
    struct Case {
        Args args;
        const char* reason;
    };
    const Case cases[] = {
        {{"autoplay", "--word", ""}, "the word is empty"},
        {{"autoplay", "--word", "    "}, "the word is empty"},
        {{"autoplay", "--word", "ABCDEFG HIJKLM"}, "at most 12 glyphs"},
        {{"autoplay", "--word", "\xE4\xB8\xAD\xE6\x96\x87"}, "no glyph of"},
        {{"run", "--word", " "}, "the word is empty"},
        {{"play", "--word", "", "--screenshot", "x.png", "--frames", "1"}, "the word is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " --word \"" + c.args[2] + "\"");
        const TuftRun run = Tuft(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.reason));
    }
}

} // namespace
} // namespace tuft
