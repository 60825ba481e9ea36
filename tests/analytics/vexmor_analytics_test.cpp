// The facade's reports: what each operation sends to which SDK, in what order, and what it stores
// under "level_progress".
#include "tests/analytics/analytics_fixture.h"

#include <functional>

namespace analytics {
namespace {

using testing_support::AnalyticsFixture;
using testing_support::BootSwitches;
using testing_support::MadeUpSecrets;
using Lines = std::vector<std::string>;

using VexmorAnalyticsReports = AnalyticsFixture;

// Calls the facade's static reports and checks the recorded lines, the stored progress and the
// log. The level number links the level reports: a start stores 1 if nothing is stored, a
// completion reports the number being played, and only a win stores the next one. The reports work
// with no facade node in the scene; Boot is called just where frame time has to be counted or the
// attribution switches matter. Expected lines are mostly whole strings, so the order of calls, the
// order of keys and the form of numbers all count.
TEST_F(VexmorAnalyticsReports, FirstStartOnAFreshInstallWritesOneAndReportsIt) {
    VexmorAnalytics::OnLevelStart();
    EXPECT_EQ(StoredLevelProgress(), 1);
    EXPECT_EQ(VexmorAnalytics::LevelProgress(), 1);
    // A start turns the timer on. No frame is stepped here or in the next test, which is why the
    // completions there report a time of "0".
    EXPECT_TRUE(VexmorAnalytics::CountTime());
    EXPECT_EQ(Take(),
              (Lines{
                  R"(analytics.progression {"status":"Start","progression":"1"})",
                  R"(analytics.design_event {"eventId":"level_start :1"})",
                  R"(appmetrics.report_event {"name":"level_start","params":{"level":"1"}})",
                  "appmetrics.flush",
              }));
    EXPECT_EQ(log().CountText("Start! Level : 1"), 1u);
}

TEST_F(VexmorAnalyticsReports, CompletionReportsTheStartedNumberAndOnlyAWinRaisesIt) {
    VexmorAnalytics::OnLevelStart();
    // Drops the four calls of the start, so that the next Take holds the completion alone.
    Take();
    VexmorAnalytics::OnLevelComplete(true);
    EXPECT_EQ(
        Take(),
        (Lines{
            R"(analytics.progression {"status":"Complete","progression":"1","score":1})",
            R"(analytics.design_event {"eventId":"level_finished :1"})",
            R"(appmetrics.report_event {"name":"level_finish","params":{"level":"1","result":"win","time":"0","progress":"100%"}})",
            "appmetrics.flush",
        }));
    EXPECT_EQ(log().CountText("Win! Level : 1"), 1u);
    // The lines above carry 1, the level that was played, also as the score. The raised number is
    // seen only in the prefs and in the next start.
    EXPECT_EQ(StoredLevelProgress(), 2);
    EXPECT_FALSE(VexmorAnalytics::CountTime());

    // There is no Take between these two calls, so the list below holds both reports, four lines
    // each, in the order they were made.
    VexmorAnalytics::OnLevelStart();
    VexmorAnalytics::OnLevelComplete(false);
    EXPECT_EQ(
        Take(),
        (Lines{
            R"(analytics.progression {"status":"Start","progression":"2"})",
            R"(analytics.design_event {"eventId":"level_start :2"})",
            R"(appmetrics.report_event {"name":"level_start","params":{"level":"2"}})",
            "appmetrics.flush",
            R"(analytics.progression {"status":"Fail","progression":"2","score":2})",
            R"(analytics.design_event {"eventId":"level_finished :2"})",
            R"(appmetrics.report_event {"name":"level_finish","params":{"level":"2","result":"lose","time":"0","progress":"0%"}})",
            "appmetrics.flush",
        }));
    EXPECT_EQ(log().CountText("Fail! Level : 2"), 1u);
    EXPECT_EQ(StoredLevelProgress(), 2) << "a lost level stores nothing";
    VexmorAnalytics::OnLevelStart();
    EXPECT_EQ(Take().front(), R"(analytics.progression {"status":"Start","progression":"2"})")
        << "the next start repeats the lost number";
}

// With nothing stored the level counts as 0, and that is what both completions report. A win then
// stores 0 + 1 = 1, while a loss leaves the prefs without the key, which StoredLevelProgress reads
// as -1.
TEST_F(VexmorAnalyticsReports, CompletionBeforeAnyStartOnAFreshInstall) {
    const struct {
        bool win;
        int stored; // -1: nothing stored
    } cases[] = {{true, 1}, {false, -1}};
    for (const auto& c : cases) {
        // Without this the 1 stored by the winning case would still be there for the losing one,
        // which expects nothing stored.
        engine().Prefs().DeleteAll();
        VexmorAnalytics::OnLevelComplete(c.win);
        const Lines lines = Take();
        // Stops the test before lines[0] is read from an empty list.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], std::string(R"(analytics.progression {"status":")") +
                                (c.win ? "Complete" : "Fail") +
                                R"(","progression":"0","score":0})");
        EXPECT_EQ(StoredLevelProgress(), c.stored) << "win " << c.win;
    }
}

// The timer grows by the scaled frame time while the facade runs, stops at completion and
// reports whole seconds, truncated.
TEST_F(VexmorAnalyticsReports, TimeIsTruncatedWholeSeconds) {
    // The time is added by the facade's node as frames run, so unlike the tests above this one
    // needs it in a scene.
    Boot({});
    // 129 frames of 0.1 s make 12.9 s and report "12", where rounding would give 13. The row with
    // no frames comes right after it and shows that a start sets the count back to 0. The last two
    // rows sit on either side of a whole second: 3 x 0.25 = 0.75 gives "0" and 4 x 0.25 = 1 gives
    // "1"; 0.25 is exact in binary, so no rounding error blurs the edge.
    const struct {
        double dt;
        int frames;
        const char* time;
    } cases[] = {{0.1, 129, "12"}, {0.25, 0, "0"}, {0.25, 3, "0"}, {0.25, 4, "1"}};
    for (const auto& c : cases) {
        VexmorAnalytics::OnLevelStart();
        for (int i = 0; i < c.frames; ++i) {
            engine().Step(c.dt);
        }
        VexmorAnalytics::OnLevelComplete(true);
        const Lines lines = Take();
        const std::string expected = std::string(R"("time":")") + c.time + '"';
        bool found = false;
        for (const std::string& line : lines) {
            // The closing quote matters: the design event's "level_finished :1" also begins with
            // level_finish, but only the app-metrics event has the quote straight after it. Both
            // texts must be found in the same line.
            found = found || (line.find("level_finish\"") != std::string::npos &&
                              line.find(expected) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.frames << " frames should report " << c.time;
        // Read after the completion and compared exactly after one more second, so even a single
        // frame's addition would show.
        const float kept = VexmorAnalytics::TimeSpend();
        engine().Step(1.0);
        EXPECT_EQ(VexmorAnalytics::TimeSpend(), kept) << "the count stops at completion";
    }
}

// A value of 0 still reaches the design event as 0.0, but app metrics then gets the bare name
// without the map. Any other value here is written into the caller's map under the event's name,
// and the map is sent as "custom_event". The same number has two forms: 100.0 in the design event
// and the text "100" in the map.
TEST_F(VexmorAnalyticsReports, CustomEventWithANumber) {
    const struct {
        float value;
        Lines lines;
    } cases[] = {
        {0.0f,
         {R"(analytics.design_event {"eventId":"shop","value":0.0})",
          R"(appmetrics.report_event {"name":"shop"})", "appmetrics.flush"}},
        {2.5f,
         {R"(analytics.design_event {"eventId":"shop","value":2.5})",
          R"(appmetrics.report_event {"name":"custom_event","params":{"where":"menu","shop":"2.5"}})",
          "appmetrics.flush"}},
        {100.0f,
         {R"(analytics.design_event {"eventId":"shop","value":100.0})",
          R"(appmetrics.report_event {"name":"custom_event","params":{"where":"menu","shop":"100"}})",
          "appmetrics.flush"}},
    };
    for (const auto& c : cases) {
        // Made anew for each case because the call may add an entry to it.
        CustomFields fields{{"where", "menu"}};
        VexmorAnalytics::CustomEvent("shop", fields, c.value);
        EXPECT_EQ(Take(), c.lines) << c.value;
        // Looks at index 1 because a new name is appended after the entries already in the map.
        const bool named = fields.size() == 2 && fields[1].first == "shop";
        EXPECT_EQ(named, c.value != 0.0f) << "only a number other than 0 changes the map";
    }
}

// The value is replaced where it stands: "shop" stays first and no second entry appears, both in
// the caller's map and in the params sent.
TEST_F(VexmorAnalyticsReports, CustomEventIntoAMapThatHoldsTheNameReplacesItsValue) {
    CustomFields fields{{"shop", "old"}, {"where", "menu"}};
    VexmorAnalytics::CustomEvent("shop", fields, 3.0f);
    EXPECT_EQ(fields, (CustomFields{{"shop", "3"}, {"where", "menu"}}));
    // Index 1, since the design event is recorded ahead of the app-metrics one.
    EXPECT_EQ(
        Take()[1],
        R"(appmetrics.report_event {"name":"custom_event","params":{"shop":"3","where":"menu"}})");
}

// The text decides the design event: an empty one adds nothing, a number becomes the value, and
// anything else is joined to the name after a colon. "2.5 apples" is joined too, because the text
// has to be a number as a whole. App metrics gets the bare name in every case, so the text itself
// does not reach it.
TEST_F(VexmorAnalyticsReports, CustomEventWithAText) {
    const struct {
        const char* text;
        const char* design;
    } cases[] = {
        {"", R"(analytics.design_event {"eventId":"tap"})"},
        {"2.5", R"(analytics.design_event {"eventId":"tap","value":2.5})"},
        {"-4", R"(analytics.design_event {"eventId":"tap","value":-4.0})"},
        {"blue", R"(analytics.design_event {"eventId":"tap:blue"})"},
        {"2.5 apples", R"(analytics.design_event {"eventId":"tap:2.5 apples"})"},
    };
    for (const auto& c : cases) {
        VexmorAnalytics::CustomEvent("tap", c.text);
        EXPECT_EQ(Take(), (Lines{c.design, R"(appmetrics.report_event {"name":"tap"})",
                                 "appmetrics.flush"}))
            << '"' << c.text << '"';
    }
}

TEST_F(VexmorAnalyticsReports, AdsEventBranches) {
    const std::string params = R"("params":{"action":")";
    // With a custom placement, only Show for a rewarded, interstitial or banner ad is reported,
    // under a name made from the type, such as "Reward_Show"; the Video and Clicked rows leave
    // just the flush. Without one, the event is "Ads_Show" with the action in its params, and an
    // ad event takes the place of the design event. App metrics is recorded before analytics here,
    // the reverse of the level reports.
    const struct {
        AdAction action;
        AdType type;
        bool customPlacement;
        Lines lines;
    } cases[] = {
        {AdAction::Show,
         AdType::RewardedVideo,
         true,
         {R"(appmetrics.report_event {"name":"Reward_Show","params":{"action":"Show","type":"RewardedVideo","adSdkName":"med","placement":"shop"}})",
          R"(analytics.design_event {"eventId":"Reward_Show","value":0.0})", "appmetrics.flush"}},
        {AdAction::Show,
         AdType::Interstitial,
         true,
         {R"(appmetrics.report_event {"name":"Interstitial_Show","params":{"action":"Show","type":"Interstitial","adSdkName":"med","placement":"shop"}})",
          R"(analytics.design_event {"eventId":"Interstitial_Show","value":0.0})",
          "appmetrics.flush"}},
        {AdAction::Show,
         AdType::Banner,
         true,
         {R"(appmetrics.report_event {"name":"Banner_Show","params":{"action":"Show","type":"Banner","adSdkName":"med","placement":"shop"}})",
          R"(analytics.design_event {"eventId":"Banner_Show","value":0.0})", "appmetrics.flush"}},
        {AdAction::Show, AdType::Video, true, {"appmetrics.flush"}},
        {AdAction::Clicked, AdType::RewardedVideo, true, {"appmetrics.flush"}},
        {AdAction::Clicked,
         AdType::RewardedVideo,
         false,
         {R"(appmetrics.report_event {"name":"Ads_Show","params":{"action":"Clicked","type":"RewardedVideo","adSdkName":"med","placement":"shop"}})",
          R"(analytics.ad_event {"action":"Clicked","type":"RewardedVideo","adSdkName":"med","placement":"shop"})",
          "appmetrics.flush"}},
        {AdAction::Show,
         AdType::Banner,
         false,
         {R"(appmetrics.report_event {"name":"Ads_Show","params":{"action":"Show","type":"Banner","adSdkName":"med","placement":"shop"}})",
          R"(analytics.ad_event {"action":"Show","type":"Banner","adSdkName":"med","placement":"shop"})",
          "appmetrics.flush"}},
    };
    for (const auto& c : cases) {
        VexmorAnalytics::AdsEvent(c.action, c.type, "med", "shop", c.customPlacement);
        EXPECT_EQ(Take(), c.lines) << platform::ToString(c.action) << " "
                                   << platform::ToString(c.type) << " " << c.customPlacement;
    }
}

// Attribution events go out only when both switches were set on the node at its creation.
TEST_F(VexmorAnalyticsReports, AttributionEventsNeedBothSwitches) {
    const struct {
        bool useAttribution;
        bool useAttributionEvents;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        // A new engine for each row, because the switches count only as they stood when the node
        // was created.
        FreshEngine(MadeUpSecrets());
        VexmorAnalytics& facade = Boot(
            {.useAttribution = c.useAttribution, .useAttributionEvents = c.useAttributionEvents});
        // Later changes to the node's switches are not read.
        facade.useAttribution = !c.useAttribution;
        // Both switches now hold the opposite of what the row asked for. If they were read again
        // later, the row with both on would fall silent and the row with both off would start
        // sending.
        facade.useAttributionEvents = !c.useAttributionEvents;
        engine().Step(0.1);
        // Clears the startup calls. In the rows with useAttribution they include
        // attribution.get_instance and attribution.connect, which the prefix filter below would
        // otherwise pick up.
        Take();

        CustomFields fields;
        VexmorAnalytics::OnLevelStart();
        VexmorAnalytics::OnLevelComplete(true);
        VexmorAnalytics::CustomEvent("zero", fields, 0.0f);
        VexmorAnalytics::CustomEvent("num", fields, 1.5f);
        VexmorAnalytics::CustomEvent("text", "hello");
        VexmorAnalytics::AdsEvent(AdAction::Show, AdType::Banner, "med", "shop", true);
        Lines attribution;
        for (const std::string& line : Take()) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            if (line.rfind("attribution.", 0) == 0) {
                attribution.push_back(line);
            }
        }
        const bool on = c.useAttribution && c.useAttributionEvents;
        // The values differ by report: both level events carry the number played, 1 even after the
        // win, a custom event carries its number unless that is 0, a text event goes by name
        // alone, and the ad event carries its placement.
        const Lines expected =
            on ? Lines{R"(attribution.track_event {"name":"level_start","value":"1"})",
                       R"(attribution.track_event {"name":"level_finish","value":"1"})",
                       R"(attribution.track_event {"name":"zero"})",
                       R"(attribution.track_event {"name":"num","value":"1.5"})",
                       R"(attribution.track_event {"name":"text"})",
                       R"(attribution.track_event {"name":"Banner_Show","value":"shop"})"}
               : Lines{};
        EXPECT_EQ(attribution, expected) << c.useAttribution << " " << c.useAttributionEvents;
    }
}

// Each report keeps its SDK order: the attribution event comes after the app-metrics flush.
TEST_F(VexmorAnalyticsReports, AttributionComesLastInALevelStart) {
    FreshEngine(MadeUpSecrets());
    Boot({.useAttribution = true, .useAttributionEvents = true});
    engine().Step(0.1);
    Take();
    VexmorAnalytics::OnLevelStart();
    const Lines lines = Take();
    // Four lines as in any start plus the attribution event. A shorter list ends the test here,
    // before indexes 3 and 4 are read.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "appmetrics.flush");
    EXPECT_EQ(lines[4], R"(attribution.track_event {"name":"level_start","value":"1"})");
}

// Preload mode never connects: the attribution events have no instance to go to, but the rest
// of each report, and the stored increment, still happen.
TEST_F(VexmorAnalyticsReports, AttributionOnButNotConnectedDropsOnlyTheAttributionEvents) {
    // Settings are given on purpose, so the only thing that keeps the events back is the
    // connection that was never made.
    FreshEngine(MadeUpSecrets());
    Boot({.loadScene = false, .useAttribution = true, .useAttributionEvents = true});
    engine().Step(0.1);
    VexmorAnalytics::OnLevelStart();
    VexmorAnalytics::OnLevelComplete(true);
    for (const std::string& line : Take()) {
        EXPECT_EQ(line.rfind("attribution.", 0), std::string::npos) << line;
    }
    // The start stored 1 and the win raised it to 2, just as with a connected SDK.
    EXPECT_EQ(StoredLevelProgress(), 2);
    // The start and the completion each had an event to drop, so a count of 1 shows that the
    // message is not repeated.
    EXPECT_EQ(log().CountText("[VexmorAnalytics] The attribution SDK is not connected: attribution "
                              "events are not sent until it is."),
              1u)
        << "said once";
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace analytics
