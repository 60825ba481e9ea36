#include "platform/log/log.h"

#include <gtest/gtest.h>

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
        ScopedCurrentLogger useInner(inner);
        Log::Error("inner");
        EXPECT_EQ(innerCapture.CountText("inner"), 1u);
    }
    Log::Warning("outer");
    EXPECT_EQ(outerCapture.CountText("outer"), 1u);
    EXPECT_FALSE(outerCapture.Contains("inner"));
}

TEST(ConsoleSink, WritesLevelAndExactText) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ConsoleSink sink(file);
    sink.Write({LogLevel::Warning, "  spaced  text "});
    std::rewind(file);
    char buffer[64] = {};
    ASSERT_NE(std::fgets(buffer, sizeof buffer, file), nullptr);
    EXPECT_STREQ(buffer, "[warning]   spaced  text \n");
    std::fclose(file);
}

} // namespace
} // namespace platform
