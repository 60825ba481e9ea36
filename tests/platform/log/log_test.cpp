/*
 * Checks how log messages travel from a logger to its sinks. A logger passes each message to its
 * attached sinks and counts it by level, and a capture sink keeps the entries so the tests can
 * read them back. The Log facade writes to whichever logger is installed for the current scope,
 * and scopes nest. The console sink is tested on its own, with temporary files in place of the two
 * streams.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

TEST(Logger, FansOutToSinksAndCountsPerLevel) {
    Logger logger;
    LogCapture a;
    LogCapture b;
    logger.AddSink(&a);
    logger.AddSink(&b);
    logger.AddSink(&a); // adding twice keeps one

    logger.Info("[Singleton] An instance of 'X' was created");
    logger.Warning("careful");
    logger.Error("Le composant n'est pas une image");

    ASSERT_EQ(a.Entries().size(), 3u);
    EXPECT_EQ(b.Entries().size(), 3u);
    EXPECT_EQ(a.Entries()[2].text, "Le composant n'est pas une image");
    EXPECT_EQ(a.Entries()[2].level, LogLevel::Error);
    // Counted once per message, although two sinks received it.
    EXPECT_EQ(logger.Count(LogLevel::Info), 1u);
    EXPECT_EQ(logger.Count(LogLevel::Error), 1u);

    logger.RemoveSink(&b);
    logger.Info("only a");
    EXPECT_EQ(a.Entries().size(), 4u);
    EXPECT_EQ(b.Entries().size(), 3u);
}

TEST(Log, FacadeReachesTheInstalledLoggerAndRestoresThePrevious) {
    Logger outer;
    LogCapture outerCapture;
    outer.AddSink(&outerCapture);
    ScopedCurrentLogger useOuter(outer);
    {
        Logger inner;
        LogCapture innerCapture;
        inner.AddSink(&innerCapture);
        // Declared after the inner logger, so it is destroyed first and the outer logger is
        // current again before the inner one goes away.
        ScopedCurrentLogger useInner(inner);
        Log::Error("inner");
        EXPECT_EQ(innerCapture.CountText("inner"), 1u);
    }
    Log::Warning("outer");
    EXPECT_EQ(outerCapture.CountText("outer"), 1u);
    EXPECT_FALSE(outerCapture.Contains("inner"));
}

TEST(ConsoleSink, WritesLevelAndExactTextInformationToOneStreamProblemsToTheOther) {
    std::FILE* info = std::tmpfile();
    std::FILE* problems = std::tmpfile();
    ASSERT_TRUE(info != nullptr && problems != nullptr);
    ConsoleSink sink(info, problems);
    sink.Write({LogLevel::Warning, "  spaced  text "});
    sink.Write({LogLevel::Info, "fine"});
    sink.Write({LogLevel::Error, "broken"});
    auto read = [](std::FILE* file) {
        // Switching a stream from writing to reading needs a repositioning call, which rewind
        // provides.
        std::rewind(file);
        std::string text;
        char buffer[64] = {};
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            text += buffer;
        }
        std::fclose(file);
        return text;
    };
    EXPECT_EQ(read(info), "[info] fine\n");
    EXPECT_EQ(read(problems), "[warning]   spaced  text \n[error] broken\n");
}

} // namespace
} // namespace platform
