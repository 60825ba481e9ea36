// The facade as the boot script: direct mode (initialize the SDKs, then load the game scene; on
// iOS after the tracking answer), preload mode (the game scene loaded in the background and held
// until Initialize), the reconnect on resume, and the social SDK's start.
#include "tests/analytics/analytics_fixture.h"

namespace analytics {
namespace {

using testing_support::AnalyticsFixture;
using testing_support::BootSwitches;
using testing_support::MadeUpSecrets;
using Lines = std::vector<std::string>;

// Steps the facade through its first frames and checks the recorded SDK calls, the log and the
// current scene's build index, 0 for the boot scene and 1 for the game. Where a test needs
// settings or a platform of its own, FreshEngine comes first, because it replaces the engine and
// the recorder, and Boot comes last. Take returns only what was recorded since the previous Take,
// so calling it and ignoring the result keeps startup calls out of the next check.
class VexmorAnalyticsBoot : public AnalyticsFixture {
protected:
    int SceneIndex() { return engine().CurrentScene().BuildIndex(); }
};

// Lines are compared as whole strings, so the order of the keys counts. The app id and the token
// are expected as "***", whatever the settings held.
const char* const kSocialInit =
    R"(social.init {"appId":"***","clientToken":"***","options":{"cookies":true,"logging":true,)"
    R"("status":true,"parseMarkup":false,"frictionlessRequests":true,"locale":"en_US"}})";

TEST_F(VexmorAnalyticsBoot, DirectModeInitializesTheSdksThenLoadsTheGameScene) {
    // The second row shows the full order: analytics, social, attribution. social.is_initialized
    // appears twice because the SDK is asked once before social.init and once after it, before the
    // activation is sent. The iPhone row differs from the desktop one only by the tracking request
    // at its front.
    const struct {
        DevicePlatform platform;
        BootSwitches switches;
        Lines lines;
    } cases[] = {
        {DevicePlatform::Desktop, {}, {"analytics.initialize", "analytics.subscribe_impressions"}},
        {DevicePlatform::Android,
         {.useSocialSdk = true, .useAttribution = true},
         {"analytics.initialize", "analytics.subscribe_impressions", "social.is_initialized",
          kSocialInit, "social.is_initialized", "social.activate_app",
          R"(attribution.get_instance {"apiKey":"***"})", "attribution.connect"}},
        {DevicePlatform::IPhone,
         {},
         {"analytics.request_tracking", "analytics.initialize", "analytics.subscribe_impressions"}},
    };
    for (const auto& c : cases) {
        FreshEngine(MadeUpSecrets());
        OverrideRunningPlatform(c.platform);
        VexmorAnalytics& facade = Boot(c.switches);
        // Taken before the scene changes, so that it can tell afterwards whether the facade is
        // still alive; the plain reference could not.
        const platform::Handle<VexmorAnalytics> handle(&facade);
        EXPECT_EQ(Take(), Lines{}) << "nothing is sent at creation";
        engine().Step(0.02);
        EXPECT_EQ(Take(), c.lines);
        EXPECT_EQ(SceneIndex(), 1) << "the game scene replaced the boot scene";
        ASSERT_TRUE(handle) << "the facade survives the load";
        EXPECT_EQ(VexmorAnalytics::Instance(), handle);
        // Searches the whole recording, including what Take has already returned. The app id and
        // the client token both contain "made-up"; the key is 32 letters Q, so the log needs a
        // second search for it.
        for (const std::string& line : platform::Reporting::Current().GetRecorder().Lines()) {
            EXPECT_EQ(line.find("made-up"), std::string::npos) << "a secret was recorded: " << line;
        }
        for (const auto& entry : log().Entries()) {
            EXPECT_EQ(entry.text.find("made-up"), std::string::npos) << "a secret was logged";
            EXPECT_EQ(entry.text.find(std::string(32, 'Q')), std::string::npos)
                << "the key was logged";
        }
    }
}

TEST_F(VexmorAnalyticsBoot, EveryTrackingAnswerGoesOnWithTheStart) {
    const platform::TrackingStatus answers[] = {
        platform::TrackingStatus::NotDetermined, platform::TrackingStatus::Restricted,
        platform::TrackingStatus::Denied, platform::TrackingStatus::Authorized};
    for (const platform::TrackingStatus answer : answers) {
        FreshEngine({});
        OverrideRunningPlatform(DevicePlatform::IPhone);
        // Has to follow FreshEngine, which installs new reporting, and precede the step, in which
        // the tracking request is made.
        platform::Reporting::Current().Analytics().SetTrackingAnswer(answer);
        Boot({});
        engine().Step(0.02);
        EXPECT_EQ(Take(), (Lines{"analytics.request_tracking", "analytics.initialize",
                                 "analytics.subscribe_impressions"}))
            << static_cast<int>(answer);
        EXPECT_EQ(SceneIndex(), 1);
    }
}

// Preload mode sends nothing, asks for no tracking permission (even on iOS), and holds the
// loaded game scene until Initialize lets it switch in.
TEST_F(VexmorAnalyticsBoot, PreloadModeHoldsTheGameSceneUntilInitialize) {
    FreshEngine(MadeUpSecrets());
    OverrideRunningPlatform(DevicePlatform::IPhone);
    VexmorAnalytics& facade = Boot({.loadScene = false, .useAttribution = true});

    engine().Step(0.05); // the wait starts here
    // The first step starts the wait without counting towards it. This one brings it to 0.09 s,
    // still short of 0.1, and the next to 0.11 s. Had the first 0.05 s counted, the load would
    // already have begun here at 0.14 s.
    engine().Step(0.09);
    EXPECT_EQ(facade.AsyncOperation(), nullptr) << "the load begins after 0.1 s";
    engine().Step(0.02);
    ASSERT_NE(facade.AsyncOperation(), nullptr);
    // Three more seconds of frames, so that a progress of 0.9 means a load being held and not one
    // still running.
    for (int i = 0; i < 30; ++i) {
        engine().Step(0.1);
    }
    EXPECT_FALSE(facade.AsyncOperation()->IsDone());
    EXPECT_FLOAT_EQ(facade.AsyncOperation()->Progress(), 0.9f) << "loaded and held";
    EXPECT_EQ(SceneIndex(), 0);

    facade.Initialize();
    engine().Step(0.02);
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_TRUE(facade.AsyncOperation()->IsDone());
    EXPECT_EQ(Take(), Lines{}) << "preload mode initializes no SDK and connects nothing";
}

// No load exists yet when Initialize is called, so the release has to be remembered. The single
// step after it brings the wait to exactly 0.1 s, which is enough, and must also load the scene
// and switch to it.
TEST_F(VexmorAnalyticsBoot, InitializeBeforeTheBackgroundLoadBeganLetsItSwitchInAtOnce) {
    VexmorAnalytics& facade = Boot({.loadScene = false});
    engine().Step(0.02);
    facade.Initialize();
    engine().Step(0.1);
    EXPECT_EQ(SceneIndex(), 1);
}

TEST_F(VexmorAnalyticsBoot, ResumeReconnectsAttributionInDirectModeOnly) {
    const struct {
        bool loadScene;
        bool useAttribution;
        bool paused;
        Lines lines;
    } cases[] = {
        {true,
         true,
         false,
         {R"(attribution.get_instance {"apiKey":"***"})", "attribution.connect"}},
        {true, true, true, {}},
        {true, false, false, {}},
        {false, true, false, {}},
    };
    for (const auto& c : cases) {
        FreshEngine(MadeUpSecrets());
        Boot({.loadScene = c.loadScene, .useAttribution = c.useAttribution});
        engine().Step(0.02);
        // Drops the startup calls, which in direct mode include the first connect, so that the
        // lines compared below come from the pause notification alone.
        Take();
        engine().NotifyApplicationPause(c.paused);
        EXPECT_EQ(Take(), c.lines) << c.loadScene << c.useAttribution << c.paused;
    }
}

// The first step has already run the social start, so this second one finds the SDK initialized:
// it asks once, skips social.init and goes straight to the activation.
TEST_F(VexmorAnalyticsBoot, SocialStartOnceInitializedOnlyReportsAnActivation) {
    FreshEngine(MadeUpSecrets());
    VexmorAnalytics& facade = Boot({.useSocialSdk = true});
    engine().Step(0.02);
    Take();
    facade.SocialInit();
    EXPECT_EQ(Take(), (Lines{"social.is_initialized", "social.activate_app"}));
}

TEST_F(VexmorAnalyticsBoot, ASocialSdkThatDidNotInitializeIsLoggedOnce) {
    // No social settings: the SDK stays off and reports itself not initialized.
    VexmorAnalytics::InitCallback();
    EXPECT_EQ(log().CountText("[VexmorAnalytics] Failed to initialize the social SDK"), 1u);
    // An SDK that is off records nothing, not even the question whether it is initialized.
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(VexmorAnalyticsBoot, WithoutSettingsTheOffSdksAreSkippedAndTheGameStillLoads) {
    Boot({.useSocialSdk = true, .useAttribution = true, .useAttributionEvents = true});
    engine().Step(0.02);
    EXPECT_EQ(Take(), (Lines{"analytics.initialize", "analytics.subscribe_impressions"}));
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0u);
    // Social and attribution are both switched on without settings, yet the log holds one warning
    // in total, not one for each SDK.
    EXPECT_EQ(log().Count(platform::LogLevel::Warning), 1u) << "the one missing-settings warning";
}

} // namespace
} // namespace analytics
