// Every report goes to the SDKs in a fixed order (analytics, app metrics and its flush,
// attribution) so that the recorded stream reads the same on every run. The static state lives
// per engine (EngineLocal), which is what lets each test start from a fresh program.
#include "analytics/vexmor_analytics.h"

#include "analytics/number_text.h"
#include "platform/log/log.h"
#include "platform/reporting/reporting.h"

#include <string>
#include <utility>

namespace analytics {

namespace {

platform::Reporting& Sdks() {
    return platform::Reporting::Current();
}

// The static reports have no node to ask for its engine, so they reach the store through the
// current one; instance methods use GetEngine().
platform::PrefsStore& Prefs() {
    return platform::Engine::Current().Prefs();
}

// The ad name a custom placement reports under, for the three kinds that have one.
std::optional<std::string_view> CustomPlacementName(AdType type) {
    // For any other kind AdsEvent() sends no event for a custom Show and only flushes.
    switch (type) {
    case AdType::RewardedVideo:
        return "Reward_Show";
    case AdType::Interstitial:
        return "Interstitial_Show";
    case AdType::Banner:
        return "Banner_Show";
    default:
        return std::nullopt;
    }
}

} // namespace

// --- reports -----------------------------------------------------------------------------------

void VexmorAnalytics::OnLevelStart() {
    *timeSpend = 0.0f;
    *countTime = true;

    platform::PrefsStore& prefs = Prefs();
    *level_progress = prefs.GetInt(kLevelProgressKey, 0);
    // The key's presence decides, not its value, so only a store without the key is set to 1.
    if (!prefs.HasKey(kLevelProgressKey)) {
        *level_progress = 1;
        prefs.SetInt(kLevelProgressKey, 1);
    }
    const std::string n = std::to_string(*level_progress);

    platform::Reporting& sdks = Sdks();
    sdks.Analytics().Progression(platform::ProgressionStatus::Start, n);
    sdks.Analytics().DesignEvent("level_start :" + n);
    sdks.AppMetrics().ReportEvent("level_start", {{"level", n}});
    sdks.AppMetrics().Flush();
    AttributionEvent("level_start", n);
    platform::Log::Info("Start! Level : " + std::to_string(prefs.GetInt(kLevelProgressKey, 0)));
}

// Stops the timer, reports the stored level with the result and the seconds played, and only then
// raises the number. A win at level 4 reports 4 and stores 5; a fail reports 4 and stores nothing,
// so the next start is level 4 again.
void VexmorAnalytics::OnLevelComplete(bool win) {
    *countTime = false;

    // The store is read again here, so the report follows the stored number and not an earlier
    // copy. If no start ever wrote the key, the level is reported as 0 and a win stores 1.
    platform::PrefsStore& prefs = Prefs();
    *level_progress = prefs.GetInt(kLevelProgressKey, 0);
    const std::string n = std::to_string(*level_progress);
    platform::Log::Info((win ? "Win! Level : " : "Fail! Level : ") + n);

    platform::Reporting& sdks = Sdks();
    // The level travels twice in this call, as the progression's text and as a number; the start
    // report sends the text alone.
    sdks.Analytics().Progression(win ? platform::ProgressionStatus::Complete
                                     : platform::ProgressionStatus::Fail,
                                 n, *level_progress);
    sdks.Analytics().DesignEvent("level_finished :" + n);
    // Whole seconds, truncated toward zero: 12.9 s of play is "12".
    const long long seconds = static_cast<long long>(*timeSpend);
    sdks.AppMetrics().ReportEvent("level_finish", {{"level", n},
                                                   {"result", win ? "win" : "lose"},
                                                   {"time", std::to_string(seconds)},
                                                   {"progress", win ? "100%" : "0%"}});
    sdks.AppMetrics().Flush();
    AttributionEvent("level_finish", n);

    // This has to stay below the reports, or they would name the next level in place of the one
    // just played.
    if (win) {
        *level_progress += 1;
        prefs.SetInt(kLevelProgressKey, *level_progress);
    }
}

void VexmorAnalytics::CustomEvent(const std::string& eventName, CustomFields& customFields,
                                  float value) {
    platform::Reporting& sdks = Sdks();
    sdks.Analytics().DesignEvent(eventName, value);
    // Zero stands for "no value" to app metrics and attribution, which get the bare name. The
    // design event above has already carried the 0.
    if (value == 0.0f) {
        sdks.AppMetrics().ReportEvent(eventName);
        sdks.AppMetrics().Flush();
        AttributionEvent(eventName);
        return;
    }
    // A map that already holds the name has that entry's value replaced, in its place: the
    // report keeps every field the caller gave and the name carries this call's value.
    const std::string text = GeneralNumberText(value);
    bool replaced = false;
    for (auto& [key, fieldValue] : customFields) {
        if (key == eventName) {
            fieldValue = text;
            replaced = true;
        }
    }
    // The entry is added to the caller's own map and stays there after the call. A map used again
    // for a second event name therefore goes out with the first name's value still in it.
    if (!replaced) {
        customFields.emplace_back(eventName, text);
    }
    sdks.AppMetrics().ReportEvent("custom_event", customFields);
    sdks.AppMetrics().Flush();
    AttributionEvent(eventName, text);
}

// Only the design event carries the text; app metrics and attribution get the event name alone.
void VexmorAnalytics::CustomEvent(const std::string& eventName, const std::string& value) {
    NewDesignEvent(eventName, value);
    platform::Reporting& sdks = Sdks();
    sdks.AppMetrics().ReportEvent(eventName);
    sdks.AppMetrics().Flush();
    AttributionEvent(eventName);
}

void VexmorAnalytics::NewDesignEvent(std::string eventId, const std::string& eventValue) {
    // With the id "color", the text "12" sends "color" with the value 12, "blue" sends
    // "color:blue" with no value, and an empty text sends plain "color".
    if (!eventValue.empty()) {
        if (const std::optional<float> number = ParseNumberText(eventValue)) {
            Sdks().Analytics().DesignEvent(eventId, *number);
            return;
        }
        eventId += ":" + eventValue;
    }
    Sdks().Analytics().DesignEvent(eventId);
}

void VexmorAnalytics::NewDesignEvent(const std::string& eventId,
                                     const CustomFields& /*customFields*/, float eventValue) {
    Sdks().Analytics().DesignEvent(eventId, eventValue);
}

// The last argument picks one of two routes. Without a custom placement any action goes to app
// metrics and to analytics as an ad event, and attribution hears nothing. With one, only Show
// counts, and it goes to all three services under the name CustomPlacementName() gives. The flush
// runs on both routes, even if nothing was reported.
void VexmorAnalytics::AdsEvent(AdAction action, AdType type, const std::string& adSdkName,
                               const std::string& placement, bool customPlacement) {
    const CustomFields parameters{{"action", std::string(platform::ToString(action))},
                                  {"type", std::string(platform::ToString(type))},
                                  {"adSdkName", adSdkName},
                                  {"placement", placement}};
    platform::Reporting& sdks = Sdks();
    if (!customPlacement) {
        // Every action goes out under this one name, not only Show.
        sdks.AppMetrics().ReportEvent("Ads_Show", parameters);
        sdks.Analytics().AdEvent(action, type, adSdkName, placement);
    }
    if (action == AdAction::Show && customPlacement) {
        if (const std::optional<std::string_view> name = CustomPlacementName(type)) {
            sdks.AppMetrics().ReportEvent(*name, parameters);
            sdks.Analytics().DesignEvent(*name, 0.0f);
            AttributionEvent(*name, placement);
        }
    }
    sdks.AppMetrics().Flush();
}

platform::AttributionSdk* VexmorAnalytics::AttributionInstance() {
    platform::AttributionSdk& attribution = Sdks().Attribution();
    return attribution.HasInstance() ? &attribution : nullptr;
}

void VexmorAnalytics::AttributionEvent(std::string_view name, std::optional<std::string> value) {
    // The static copies made by Init() are tested, not the authored fields, since this method has
    // no instance to read. Changing the fields after Init() does not reach this test.
    if (!*_useAttribution || !*_useAttributionEvents) {
        return;
    }
    platform::AttributionSdk* instance = AttributionInstance();
    if (instance == nullptr) {
        // Attribution is on but not connected yet (preload mode, or no key configured): the
        // event has nowhere to go. Said once, so that a run without a key does not flood the log.
        if (!*s_warnedNoAttributionInstance) {
            *s_warnedNoAttributionInstance = true;
            platform::Log::Warning("[VexmorAnalytics] The attribution SDK is not connected: "
                                   "attribution events are not sent until it is.");
        }
        return;
    }
    instance->TrackEvent(name, std::move(value));
}

// --- boot --------------------------------------------------------------------------------------

void VexmorAnalytics::Init() {
    // Initialize() replaces the boot scene with the game scene, yet OnFrame() must go on counting
    // level time and OnApplicationPause() must go on reconnecting, so the node has to outlive its
    // scene.
    Node().MarkSurviveSceneLoads();
    *_useAttribution = useAttribution;
    *_useAttributionEvents = useAttributionEvents;
}

void VexmorAnalytics::OnBeforeFirstFrame() {
    // Preload mode leaves here without asking for tracking permission; the scene is then held
    // until Initialize() is called from elsewhere.
    if (!loadScene) {
        StartRoutine(LoadSceneAsyncProcess());
        return;
    }
    if (RunningPlatform() == DevicePlatform::IPhone) {
        // The answer may come after this script is gone; the handle tells.
        platform::Handle<VexmorAnalytics> self(this);
        // On this path the game scene is loaded only from the answer, so the boot waits in its
        // scene until the permission request is answered.
        Sdks().Analytics().RequestTracking([self](platform::TrackingStatus status) {
            if (VexmorAnalytics* facade = self.Get()) {
                facade->OnTrackingAnswer(status);
            }
        });
        return;
    }
    Initialize();
}

void VexmorAnalytics::OnTrackingAnswer(platform::TrackingStatus status) {
    // A status without a case here would never reach Initialize(), and the game scene would not
    // load.
    switch (status) {
    case platform::TrackingStatus::NotDetermined:
        OnTrackingNotDetermined();
        break;
    case platform::TrackingStatus::Restricted:
        OnTrackingRestricted();
        break;
    case platform::TrackingStatus::Denied:
        OnTrackingDenied();
        break;
    case platform::TrackingStatus::Authorized:
        OnTrackingAuthorized();
        break;
    }
}

void VexmorAnalytics::Initialize() {
    // In preload mode this call only lifts the hold on the scene; the SDK start-up below belongs
    // to direct mode.
    if (!loadScene) {
        // A call that comes before the background load began lets it start unheld.
        if (_asyncOperation) {
            _asyncOperation->SetAllowActivation(true);
        } else {
            m_activationAllowed = true;
        }
        return;
    }
    platform::Reporting& sdks = Sdks();
    sdks.Analytics().Initialize();
    sdks.Analytics().SubscribeImpressions();
    if (_useSocialSdk) {
        SocialInit();
    }
    if (*_useAttribution) {
        AttributionConnect();
    }
    // Asked for last, so that the SDK calls above have been made before the game scene's scripts
    // begin to report.
    GetEngine().LoadScene(kGameScene);
}

platform::TimedRoutine VexmorAnalytics::LoadSceneAsyncProcess() {
    // During this wait there is no load object yet. An Initialize() that arrives now can only
    // leave its mark in m_activationAllowed.
    co_await platform::WaitSeconds(kPreloadDelay);
    _asyncOperation = GetEngine().LoadSceneInBackground(kGameScene);
    // Hands over a permission given during the wait. Without it that call would be lost and the
    // scene would stay held until another one came.
    _asyncOperation->SetAllowActivation(m_activationAllowed);
    while (!_asyncOperation->IsDone()) {
        co_await platform::NextFrame();
    }
}

void VexmorAnalytics::SocialInit() {
    platform::Reporting& sdks = Sdks();
    platform::SocialSdk& social = sdks.Social();
    // An SDK that is already up only needs activating; otherwise InitCallback() does the
    // activating once Init() has finished.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    platform::SocialInitOptions options;
    options.cookies = true;
    options.logging = true;
    options.status = true;
    options.parseMarkup = false;
    options.frictionlessRequests = true;
    options.authResponse = std::nullopt;
    options.locale = "en_US";
    const platform::SdkSettings& settings = sdks.Settings();
    social.Init(settings.socialAppId.value_or(std::string{}),
                settings.socialClientToken.value_or(std::string{}), options, &InitCallback,
                &OnHideGame);
}

void VexmorAnalytics::InitCallback() {
    platform::SocialSdk& social = Sdks().Social();
    // The callback brings no result with it, so the SDK is asked again to tell success from
    // failure.
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        platform::Log::Error("[VexmorAnalytics] Failed to initialize the social SDK");
    }
}

void VexmorAnalytics::OnHideGame(bool /*isGameShown*/) {}

void VexmorAnalytics::AttributionConnect() {
    platform::Reporting& sdks = Sdks();
    const std::string apiKey = sdks.Settings().attributionKey.value_or(std::string{});
    // Runs at boot and again on resume, so each call asks for the instance first and connects only
    // if it got one. Otherwise events keep ending at the single warning in AttributionEvent().
    if (sdks.Attribution().GetInstance(apiKey)) {
        sdks.Attribution().Connect();
    }
}

// --- hooks -------------------------------------------------------------------------------------

void VexmorAnalytics::OnFrame() {
    // The reports are static, but their clock is not: only a live instance running its frames adds
    // to the time. Without one, a level would be reported with 0 seconds.
    if (*countTime) {
        *timeSpend += GetEngine().Time().DeltaTime();
    }
}

void VexmorAnalytics::OnApplicationPause(bool paused) {
    // Only a resume in direct mode reconnects; the boot of preload mode never connects
    // attribution, so there is nothing to renew.
    if (!paused && loadScene && *_useAttribution) {
        AttributionConnect();
    }
}

void VexmorAnalytics::VisitFields(platform::FieldVisitor& visitor) {
    MonoSingleton::VisitFields(visitor);
    // Only the authored switches are listed. The pending load and m_activationAllowed belong to a
    // single run.
    platform::Field(visitor, "loadScene", loadScene);
    platform::Field(visitor, "_useSocialSdk", _useSocialSdk);
    platform::Field(visitor, "useAttribution", useAttribution);
    platform::Field(visitor, "useAttributionEvents", useAttributionEvents);
}

} // namespace analytics
