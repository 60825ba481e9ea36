// Reporting on a data folder: secrets from sdk-settings.json and the environment, calls appended
// to events.jsonl as they happen, and no secret in the file or the log.
#include "platform/log/log.h"
#include "platform/reporting/reporting.h"
#include "tests/platform/storage/temp_folder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace platform::testing {
namespace {

using testing_support::TempFolder;

// Whole files as text, read and written with the C streams (GCC's optimiser flags a false null
// dereference inside istreambuf_iterator at -O3).
std::string ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as empty text, so a missing file and an empty one look
    // alike here; comparisons with non-empty expected text still fail as they should.
    std::string text;
    if (std::FILE* file = std::fopen(path.string().c_str(), "rb")) {
        char buffer[4096];
        std::size_t count = 0;
        // Only the count that fread returned is appended, because the last block is usually
        // shorter than the buffer: 5000 bytes arrive as 4096, then 904, and the following 0 ends
        // the loop.
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, count);
        }
        std::fclose(file);
    }
    return text;
}

// Mode "wb" truncates, so a test that loops over cases replaces the previous case's file instead
// of adding to it. A failed open ends only this helper, as a fatal assertion returns from the
// function it stands in, and the calling test goes on.
void WriteBytes(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// The file's key and the environment's key are both 32 capitals and digits, but they differ, so a
// test can tell which source a loaded value came from.
constexpr const char* kFileKey = "A1B2C3D4E5F6G7H8J9K0L1M2N3P4Q5R6";
constexpr const char* kEnvKey = "Z9Y8X7W6V5U4T3S2R1Q0P9N8M7L6K5J4";
constexpr const char* kAppId = "social-app-77821";
constexpr const char* kToken = "social-token-33190";

// Stands in for the process environment, so that variables set on the machine cannot change a
// result. The map is moved into the lambda, which therefore owns its data and may outlive the
// caller's map.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        auto found = variables.find(std::string(name));
        // An absent name gives nullopt while a name set to "" gives an empty string, so both forms
        // of "unset" can be tested.
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

std::string SettingsJson() {
    return std::string(R"({"attributionKey": ")") + kFileKey + R"(", "socialAppId": ")" + kAppId +
           R"(", "socialClientToken": ")" + kToken + R"("})";
}

class DataFolderReporting : public ::testing::Test {
protected:
    // The sink is attached in the constructor body, when all members exist, so whatever a test's
    // own code logs through the current logger is captured.
    DataFolderReporting() { logger.AddSink(&log); }

    std::filesystem::path SettingsPath() const { return folder.Path() / kSdkSettingsFileName; }

    // Members are destroyed in reverse order: scope goes before the logger it refers to, and the
    // folder goes last.
    TempFolder folder;
    Logger logger;
    LogCapture log;
    ScopedCurrentLogger scope{logger};
};

TEST_F(DataFolderReporting, CallsAreAppendedLineByLineAndNoSecretIsWrittenOrLogged) {
    // The settings file has to be in place before ForDataFolder runs, since the two IsOn checks
    // below depend on the secrets read from it.
    WriteBytes(SettingsPath(), SettingsJson());
    std::unique_ptr<Reporting> reporting = Reporting::ForDataFolder(folder.Path(), Environment({}));
    ASSERT_TRUE(reporting->Attribution().IsOn());
    ASSERT_TRUE(reporting->Social().IsOn());
    const std::filesystem::path events = folder.Path() / kSdkEventsFileName;

    // The secrets are passed back from the loaded settings, which also shows that they reach the
    // SDK calls unmasked; only the recorded line hides them.
    const SdkSettings& secrets = reporting->Settings();
    ASSERT_TRUE(reporting->Attribution().GetInstance(*secrets.attributionKey));
    // On disk at once: a killed game loses nothing it recorded.
    EXPECT_EQ(ReadBytes(events), reporting->GetRecorder().Lines()[0] + "\n");
    reporting->Attribution().Connect();
    reporting->Social().Init(*secrets.socialAppId, *secrets.socialClientToken, {});
    reporting->Attribution().GetInstance("not-a-key"); // refused: one error line
    reporting->GetHaptics().Play(HapticKind::LightImpact);

    std::string expected;
    for (const std::string& line : reporting->GetRecorder().Lines()) {
        expected += line + "\n";
    }
    // The four are get_instance, connect, init and play. The refused GetInstance adds an error to
    // the log but no call.
    EXPECT_EQ(reporting->GetRecorder().Calls().size(), 4u);
    const std::string written = ReadBytes(events);
    EXPECT_EQ(written, expected);
    for (const char* secret : {kFileKey, kAppId, kToken}) {
        EXPECT_EQ(written.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    // The masked argument shows that the key was replaced, not that the whole argument was
    // dropped, which the searches above would also accept.
    EXPECT_NE(written.find(R"("apiKey": "***")"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(DataFolderReporting, AReopenedFolderKeepsTheEarlierLines) {
    // Each Reporting is a temporary destroyed at the end of its statement, so the first has let go
    // of the file before the second opens it. Finding both lines afterwards proves that opening
    // appends and does not truncate.
    Reporting::ForDataFolder(folder.Path(), Environment({}))->Analytics().Initialize();
    Reporting::ForDataFolder(folder.Path(), Environment({}))->AppMetrics().Flush();
    EXPECT_EQ(ReadBytes(folder.Path() / kSdkEventsFileName),
              "{\"sdk\": \"analytics\", \"call\": \"initialize\", \"args\": {}}\n"
              "{\"sdk\": \"appmetrics\", \"call\": \"flush\", \"args\": {}}\n");
}

TEST_F(DataFolderReporting, TheEnvironmentOverridesTheFileKeyByKey) {
    struct Case {
        std::optional<std::string> file;
        std::map<std::string, std::string> environment;
        SdkSettings expected;
    };
    // In the second case only the key comes from the environment and the other two values stay the
    // file's. In the last, the empty variable does not hide the file's "app", and the empty key in
    // the file loads as nullopt.
    const Case cases[] = {
        {SettingsJson(), {}, {kFileKey, kAppId, kToken}},
        {SettingsJson(), {{"TUFT_ATTRIBUTION_KEY", kEnvKey}}, {kEnvKey, kAppId, kToken}},
        {std::nullopt,
         {{"TUFT_ATTRIBUTION_KEY", kEnvKey},
          {"TUFT_SOCIAL_APP_ID", "env-app"},
          {"TUFT_SOCIAL_CLIENT_TOKEN", "env-token"}},
         {kEnvKey, "env-app", "env-token"}},
        // Empty values count as unset.
        {R"({"attributionKey": "", "socialAppId": "app"})",
         {{"TUFT_SOCIAL_APP_ID", ""}},
         {std::nullopt, "app", std::nullopt}},
    };
    for (const Case& c : cases) {
        // Without this, the case that has no file would read the one left by the case before it.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(SettingsPath());
        if (c.file) {
            WriteBytes(SettingsPath(), *c.file);
        }
        const SdkSettings settings = LoadSdkSettings(folder.Path(), Environment(c.environment));
        EXPECT_EQ(settings.attributionKey, c.expected.attributionKey);
        EXPECT_EQ(settings.socialAppId, c.expected.socialAppId);
        EXPECT_EQ(settings.socialClientToken, c.expected.socialClientToken);
    }
    // Nothing is logged in any case, so a missing settings file counts as normal and not as a
    // failure.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(DataFolderReporting, ABadSettingsFileIsReportedWithoutQuotingItAndIgnored) {
    struct Case {
        std::string file;
        LogLevel level;
        std::string fragment;
        bool keyKept; // the file's attribution key still read
    };
    const std::string key = kFileKey;
    // Each file holds a well-formed key, yet an error anywhere discards it along with the rest: a
    // number for socialAppId loses the attribution key too. An unknown name is only a warning, and
    // the key beside it is kept.
    const Case cases[] = {
        {"{\"attributionKey\": \"" + key + "\",", LogLevel::Error, "not valid JSON at byte", false},
        {"[\"" + key + "\"]", LogLevel::Error, "expected a JSON object", false},
        {"{\"attributionKey\": \"" + key + "\", \"socialAppId\": 1e999999}", LogLevel::Error,
         "number too large", false},
        {"{\"attributionKey\": \"" + key + "\", \"socialAppId\": 5}", LogLevel::Error,
         "socialAppId: expected a string", false},
        {"{\"attributionKey\": \"" + key + "\", \"atributionKey\": \"x\"}", LogLevel::Warning,
         "unknown key \"atributionKey\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        // Cleared for each case, because exactly one entry is expected and the entries of earlier
        // cases would add up.
        log.Clear();
        WriteBytes(SettingsPath(), c.file);
        const SdkSettings settings = LoadSdkSettings(folder.Path(), Environment({}));
        EXPECT_EQ(settings.attributionKey.has_value(), c.keyKept);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, c.level);
        EXPECT_TRUE(log.Contains(c.fragment)) << log.Entries()[0].text;
        EXPECT_FALSE(log.Contains(key));
    }
}

TEST_F(DataFolderReporting, AnEventFileThatCannotBeOpenedLeavesTheCallsInMemory) {
    // The parent folders do not exist either, so opening the event file fails. Two calls follow
    // but one error is expected: the failure is reported once, not per call.
    const std::filesystem::path missing = folder.Path() / "no" / "such" / "folder";
    std::unique_ptr<Reporting> reporting = Reporting::ForDataFolder(missing, Environment({}));
    reporting->Analytics().Initialize();
    reporting->AppMetrics().Flush();
    EXPECT_EQ(reporting->GetRecorder().Calls().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("events.jsonl"));
}

TEST_F(DataFolderReporting, AnEventFileThatIsALinkIsNeverFollowed) {
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
    WriteBytes(elsewhere, "kept\n");
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    // The link must exist before ForDataFolder opens the event file. Its target is an ordinary
    // writable file, so an open that followed the link would succeed and add a line to it.
    std::filesystem::create_symlink(elsewhere, data / "events.jsonl");
    std::unique_ptr<Reporting> reporting = Reporting::ForDataFolder(data, Environment({}));
    reporting->Analytics().Initialize();
    EXPECT_EQ(reporting->GetRecorder().Calls().size(), 1u) << "kept in memory";
    EXPECT_TRUE(log.Contains("is a link and is never followed"));
    // The recorded call must not have reached the target through the link, so its text is compared
    // whole.
    EXPECT_EQ(ReadBytes(elsewhere), "kept\n");
}

} // namespace
} // namespace platform::testing
