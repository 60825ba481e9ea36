// Every SDK and haptics call as the line it becomes, the switches that turn SDKs off, and the
// callbacks the SDKs make into game code.
#include "platform/log/log.h"
#include "platform/reporting/recorder.h"
#include "platform/reporting/reporting.h"
#include "platform/scene/engine.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

// Made-up secrets of the right shapes.
constexpr const char* kKey = "K7Q2M9X4T1B8R6W3N5Z0C2V7L4P9D1F6";
constexpr const char* kAppId = "app-id-5150";
constexpr const char* kToken = "client-token-8086";

// The order is that of the SdkSettings fields: attribution key, social app id, social client
// token. All three are needed to have both optional SDKs on.
SdkSettings AllSecrets() {
    return {kKey, kAppId, kToken};
}

class SdkRecorders : public ::testing::Test {
protected:
    // Attaching the capture before any Reporting is built matters, because its constructor may
    // already log a warning or an error about the settings.
    SdkRecorders() { logger.AddSink(&log); }

    Logger logger;
    LogCapture log;
    ScopedCurrentLogger scope{logger};
};

TEST_F(SdkRecorders, EachCallBecomesItsLine) {
    struct Case {
        std::function<void(Reporting&)> call;
        std::string line;
    };
    // The expected lines fix the exact text, including key order and number format: an integer
    // score of 3 stays 3, 0.0f keeps its decimal point, and 0.1f is written as 0.1 and not as the
    // longer double it widens to. Optional arguments left out of a call have no key at all, while
    // an empty params list is written as {}.
    const Case cases[] = {
        {[](Reporting& r) { r.Analytics().Initialize(); },
         R"({"sdk": "analytics", "call": "initialize", "args": {}})"},
        {[](Reporting& r) { r.Analytics().Progression(ProgressionStatus::Start, "1"); },
         R"({"sdk": "analytics", "call": "progression", "args": {"status": "Start", "progression": "1"}})"},
        {[](Reporting& r) { r.Analytics().Progression(ProgressionStatus::Complete, "3", 3); },
         R"({"sdk": "analytics", "call": "progression", "args": {"status": "Complete", "progression": "3", "score": 3}})"},
        {[](Reporting& r) { r.Analytics().DesignEvent("level_start :1"); },
         R"({"sdk": "analytics", "call": "design_event", "args": {"eventId": "level_start :1"}})"},
        {[](Reporting& r) { r.Analytics().DesignEvent("Reward_Show", 0.0f); },
         R"({"sdk": "analytics", "call": "design_event", "args": {"eventId": "Reward_Show", "value": 0.0}})"},
        {[](Reporting& r) { r.Analytics().DesignEvent("speed", 0.1f); },
         R"({"sdk": "analytics", "call": "design_event", "args": {"eventId": "speed", "value": 0.1}})"},
        {[](Reporting& r) {
             // JSON has no NaN, so the value is written as null and the line stays parseable.
             r.Analytics().DesignEvent("odd", std::numeric_limits<float>::quiet_NaN());
         },
         R"({"sdk": "analytics", "call": "design_event", "args": {"eventId": "odd", "value": null}})"},
        {[](Reporting& r) { r.Analytics().DesignEvent("say \"hé\"\n"); },
         R"({"sdk": "analytics", "call": "design_event", "args": {"eventId": "say \"hé\"\n"}})"},
        {[](Reporting& r) {
             r.Analytics().AdEvent(AdAction::Show, AdType::RewardedVideo, "mediation", "shop");
         },
         R"({"sdk": "analytics", "call": "ad_event", "args": {"action": "Show", "type": "RewardedVideo", "adSdkName": "mediation", "placement": "shop"}})"},
        {[](Reporting& r) { r.Analytics().RequestTracking({}); },
         R"({"sdk": "analytics", "call": "request_tracking", "args": {}})"},
        {[](Reporting& r) { r.Analytics().SubscribeImpressions(); },
         R"({"sdk": "analytics", "call": "subscribe_impressions", "args": {}})"},
        {[](Reporting& r) { r.AppMetrics().ReportEvent("level_start"); },
         R"({"sdk": "appmetrics", "call": "report_event", "args": {"name": "level_start"}})"},
        {[](Reporting& r) {
             // The parameters are written in the order given here, not sorted: "progress" stays
             // last although it would come second alphabetically.
             r.AppMetrics().ReportEvent(
                 "level_finish",
                 {{"level", "1"}, {"result", "win"}, {"time", "12"}, {"progress", "100%"}});
         },
         R"({"sdk": "appmetrics", "call": "report_event", "args": {"name": "level_finish", "params": {"level": "1", "result": "win", "time": "12", "progress": "100%"}}})"},
        {[](Reporting& r) { r.AppMetrics().ReportEvent("custom_event", {}); },
         R"({"sdk": "appmetrics", "call": "report_event", "args": {"name": "custom_event", "params": {}}})"},
        {[](Reporting& r) { r.AppMetrics().Flush(); },
         R"({"sdk": "appmetrics", "call": "flush", "args": {}})"},
        {[](Reporting& r) { r.Attribution().GetInstance(kKey); },
         R"({"sdk": "attribution", "call": "get_instance", "args": {"apiKey": "***"}})"},
        {[](Reporting& r) {
             // Connect and TrackEvent are refused until an instance exists, so these cases make
             // one first. That adds a line of its own, which is why the loop compares only the
             // last line.
             r.Attribution().GetInstance(kKey);
             r.Attribution().Connect();
         },
         R"({"sdk": "attribution", "call": "connect", "args": {}})"},
        {[](Reporting& r) {
             r.Attribution().GetInstance(kKey);
             r.Attribution().TrackEvent("level_start", "1");
         },
         R"({"sdk": "attribution", "call": "track_event", "args": {"name": "level_start", "value": "1"}})"},
        {[](Reporting& r) {
             r.Attribution().GetInstance(kKey);
             // Without a value the "value" key is missing from the line, unlike the case above,
             // which has one.
             r.Attribution().TrackEvent("level_start");
         },
         R"({"sdk": "attribution", "call": "track_event", "args": {"name": "level_start"}})"},
        {[](Reporting& r) { r.Social().IsInitialized(); },
         R"({"sdk": "social", "call": "is_initialized", "args": {}})"},
        {[](Reporting& r) { r.Social().Init(kAppId, kToken, SocialInitOptions{}); },
         R"({"sdk": "social", "call": "init", "args": {"appId": "***", "clientToken": "***", "options": {"cookies": true, "logging": true, "status": true, "parseMarkup": false, "frictionlessRequests": true, "locale": "en_US"}}})"},
        {[](Reporting& r) { r.Social().ActivateApp(); },
         R"({"sdk": "social", "call": "activate_app", "args": {}})"},
        {[](Reporting& r) { r.GetHaptics().Play(HapticKind::Failure); },
         R"({"sdk": "haptics", "call": "play", "args": {"kind": 3}})"},
        {[](Reporting& r) { r.GetHaptics().SetEnabled(false); },
         R"({"sdk": "haptics", "call": "set_enabled", "args": {"on": false}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh Reporting for each case keeps an instance made by one case from letting a later
        // one through. With all secrets set, no warning is logged, as the count after the loop
        // checks.
        Reporting reporting(AllSecrets());
        auto memory = std::make_unique<MemoryEventSink>();
        // The reference is taken before the pointer is moved, because the recorder owns the sink
        // afterwards. It stays valid as long as reporting lives, which is to the end of this pass.
        const MemoryEventSink& sink = *memory;
        reporting.GetRecorder().AddSink(std::move(memory));
        c.call(reporting);
        ASSERT_FALSE(sink.Lines().empty());
        EXPECT_EQ(sink.Lines().back(), c.line);
        // The recorder's own list and the sink must agree on every line, including those of the
        // preparing calls.
        EXPECT_EQ(reporting.GetRecorder().Lines(), sink.Lines());
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SdkRecorders, WithoutSecretsAttributionAndSocialStayOffWithOneWarning) {
    // No settings are given, so both optional SDKs start switched off.
    Reporting reporting;
    EXPECT_FALSE(reporting.Attribution().IsOn());
    EXPECT_FALSE(reporting.Social().IsOn());
    bool called = false;
    // The key is well formed, so the refusal comes from the SDK being off and not from the key
    // check.
    EXPECT_FALSE(reporting.Attribution().GetInstance(kKey));
    reporting.Attribution().Connect();
    reporting.Attribution().TrackEvent("level_start", "1");
    EXPECT_FALSE(reporting.Social().IsInitialized());
    // Init on a switched-off SDK must not run its callback either, or game code would take the SDK
    // as ready.
    reporting.Social().Init(kAppId, kToken, {}, [&] { called = true; });
    reporting.Social().ActivateApp();
    reporting.Analytics().Initialize(); // the other SDKs are unaffected

    EXPECT_FALSE(called);
    // The calls to the two switched-off SDKs leave no trace in the recorder; the analytics call is
    // the only one.
    ASSERT_EQ(reporting.GetRecorder().Calls().size(), 1u);
    EXPECT_EQ(reporting.GetRecorder().Calls()[0].sdk, "analytics");
    // One warning names the settings of both SDKs, and the refused calls above add nothing more to
    // the log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("TUFT_ATTRIBUTION_KEY"));
    EXPECT_TRUE(log.Contains("TUFT_SOCIAL_APP_ID"));
}

TEST_F(SdkRecorders, OnlyTheSdkWithoutItsSettingsIsOff) {
    struct Case {
        SdkSettings settings;
        bool attributionOn;
        bool socialOn;
    };
    const Case cases[] = {
        {{kKey, std::nullopt, std::nullopt}, true, false},
        {{std::nullopt, kAppId, kToken}, false, true},
        {{kKey, kAppId, std::nullopt}, true, false}, // the social SDK needs both
    };
    for (const Case& c : cases) {
        Reporting reporting(c.settings);
        EXPECT_EQ(reporting.Attribution().IsOn(), c.attributionOn);
        EXPECT_EQ(reporting.Social().IsOn(), c.socialOn);
        // GetInstance returns true only where attribution is on, even though the key handed over
        // is the same in each case.
        EXPECT_EQ(reporting.Attribution().GetInstance(kKey), c.attributionOn);
        reporting.Social().ActivateApp();
        // One SDK is on in each case, so one of the two calls is recorded: get_instance in the
        // first and third, activate_app in the second.
        EXPECT_EQ(reporting.GetRecorder().Calls().size(), 1u);
    }
    // The log is not cleared between cases, so three passes with one warning each give 3. A
    // half-configured social SDK counts as missing settings, not as an error.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SdkRecorders, MalformedAttributionKeysAreRefusedWithoutNamingThem) {
    // Each key breaks one rule: the accepted shape is exactly 32 characters, capital letters and
    // digits only.
    const std::string keys[] = {
        "K7Q2M9X4T1B8R6W3N5Z0C2V7L4P9D1F",   // 31 characters
        "K7Q2M9X4T1B8R6W3N5Z0C2V7L4P9D1F6A", // 33
        "k7q2m9x4t1b8r6w3n5z0c2v7l4p9d1f6",  // lower case
        "K7Q2M9X4T1B8R6W3N5Z0C2V7L4P9D1F-",  // not a letter or digit
    };
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // The log is cleared once per key, not between the two halves below, so the error count
        // goes from 1 after the first half to 2 after the second.
        log.Clear();
        // Configured: attribution stays off, with one error instead of the missing-key warning.
        Reporting configured({key, kAppId, kToken});
        EXPECT_FALSE(configured.Attribution().IsOn());
        // Connecting while attribution is off is silent: the error counted next is the one about
        // the bad key.
        configured.Attribution().Connect();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

        // Handed to GetInstance of an attribution SDK that is on.
        Reporting on(AllSecrets());
        EXPECT_FALSE(on.Attribution().GetInstance(key));
        // A refused key must leave nothing behind, neither an instance that would let later events
        // through nor a recorded call.
        EXPECT_FALSE(on.Attribution().HasInstance());
        EXPECT_TRUE(on.GetRecorder().Calls().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        // Both messages are searched, the one from the settings and the one from GetInstance,
        // since a mistyped key may still be close to a real secret.
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
        }
    }
}

TEST_F(SdkRecorders, AttributionEventsNeedAnInstanceFirst) {
    Reporting reporting(AllSecrets());
    reporting.Attribution().Connect();
    reporting.Attribution().TrackEvent("level_start", "1");
    EXPECT_TRUE(reporting.GetRecorder().Calls().empty());
    // Here attribution is on but has no instance, so each refused call logs its own error, unlike
    // calls to an SDK that is off, which are dropped silently.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(SdkRecorders, HapticsRecordEveryCallButOnlyPlayWhileSwitchedOn) {
    Reporting reporting;
    Haptics& haptics = reporting.GetHaptics();
    std::vector<HapticKind> felt;
    // The output stands for the device: felt collects what would really be played, to set against
    // what the recorder wrote down.
    haptics.SetOutput([&](HapticKind kind) { felt.push_back(kind); });
    EXPECT_TRUE(haptics.IsEnabled());
    haptics.Play(HapticKind::Success);
    // None is recorded like other kinds but does not reach the output, even while haptics are on.
    haptics.Play(HapticKind::None);
    haptics.SetEnabled(false);
    haptics.Play(HapticKind::Failure);
    EXPECT_FALSE(haptics.IsEnabled());
    // A value outside the known kinds is logged as an error and not recorded at all.
    haptics.Play(static_cast<HapticKind>(10));

    EXPECT_EQ(felt, std::vector<HapticKind>{HapticKind::Success});
    // The three plays are Success, None and Failure, the last recorded although haptics were off
    // by then. With the set_enabled call that makes four in total.
    EXPECT_EQ(reporting.GetRecorder().CallsTo("haptics", "play").size(), 3u);
    EXPECT_EQ(reporting.GetRecorder().Calls().size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u); // the unknown kind
}

TEST_F(SdkRecorders, CallbacksIntoGameCodeRunAtOnceAndTheirFailuresAreLogged) {
    Reporting reporting(AllSecrets());
    std::vector<TrackingStatus> answers;
    // The answer has to be set before the request, because the request calls back with it
    // immediately.
    reporting.Analytics().SetTrackingAnswer(TrackingStatus::Authorized);
    reporting.Analytics().RequestTracking([&](TrackingStatus s) { answers.push_back(s); });
    // The answer is already there when RequestTracking returns, so no engine step is needed in
    // between.
    EXPECT_EQ(answers, std::vector<TrackingStatus>{TrackingStatus::Authorized});

    bool initializedInCallback = false;
    reporting.Social().Init(kAppId, kToken, {}, [&] {
        // The state is read inside the callback to show that Init marks the SDK as initialised
        // before calling back. It is stored before the throw, so the failure cannot hide it.
        initializedInCallback = reporting.Social().IsInitialized();
        // The exception must not escape Init; it ends up as a single error that carries its text.
        throw std::runtime_error("listener failed");
    });
    EXPECT_TRUE(initializedInCallback);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("listener failed"));
}

// A long session keeps only the recent calls in memory, while every sink still gets every line.
TEST(RecorderMemory, KeepsTheRecentCallsAndEveryLineInItsSinks) {
    Recorder recorder;
    auto sink = std::make_unique<MemoryEventSink>();
    // Taken before the move for the same reason as in the table test: the recorder owns the sink
    // from then on.
    const MemoryEventSink& lines = *sink;
    recorder.AddSink(std::move(sink));
    // Long enough to pass the memory limit several times, and 3 more so that the run does not end
    // on a multiple of kKeptCalls.
    const std::size_t total = 10 * Recorder::kKeptCalls + 3;
    for (std::size_t i = 0; i < total; ++i) {
        recorder.Record("analytics", "designEvent", {{"n", i}});
        // Checked after every call, since the list may grow to twice kKeptCalls before old calls
        // are dropped, and a check at the end alone would miss a peak in between.
        ASSERT_LE(recorder.Calls().size(), 2 * Recorder::kKeptCalls);
    }
    // Together with the limit above, this keeps the list between one and two times kKeptCalls, so
    // dropping old calls never leaves fewer than kKeptCalls.
    EXPECT_GE(recorder.Calls().size(), Recorder::kKeptCalls);
    // Counting starts at 0, so the last call carries total - 1; finding it at the back shows that
    // the oldest calls are dropped, not the newest.
    EXPECT_EQ(recorder.Calls().back().args["n"], total - 1) << "the newest is kept";
    EXPECT_EQ(lines.Lines().size(), total);
}

TEST(ReportingPerEngine, EachEngineStartsWithItsOwnRecorder) {
    {
        // The block ends this engine's life before the next one is made, so anything still found
        // afterwards would have leaked from one engine to the other.
        Engine engine;
        engine.SetConsoleLogging(false);
        Reporting::Current().Analytics().Initialize();
        EXPECT_EQ(Reporting::Current().GetRecorder().Calls().size(), 1u);
        // Install replaces the whole Reporting, recorder included: the call counted just above is
        // gone, and the new settings turn attribution on.
        Reporting::Install(std::make_unique<Reporting>(AllSecrets()));
        EXPECT_TRUE(Reporting::Current().GetRecorder().Calls().empty());
        EXPECT_TRUE(Reporting::Current().Attribution().IsOn());
    }
    Engine fresh;
    fresh.SetConsoleLogging(false);
    EXPECT_TRUE(Reporting::Current().GetRecorder().Calls().empty());
    // The secrets installed for the first engine do not carry over: the new engine starts with no
    // calls and with attribution off.
    EXPECT_FALSE(Reporting::Current().Attribution().IsOn());
}

} // namespace
} // namespace platform::testing
