// VexmorAnalytics: the one place the game talks to its reporting services, and the script that
// boots the game.
//
// It sits on a node of the boot scene that survives scene loads. Before its first frame it either
// initializes the SDKs and loads the game scene at once (`loadScene` set: direct mode; on iOS
// after the tracking-permission answer), or preloads the game scene in the background and holds
// its activation until Initialize() is called (preload mode).
//
// The reporting operations are static, so any code sends a report without a reference, in any
// scene; their state (the level timer, the analytics level number, the attribution switches) is
// per engine and lives for the whole run. "level_progress" in the PrefsStore is the analytics
// level number, independent of the game's own stored level: written 1 by the first start and
// raised by 1 by every won level.
//
// Secrets (the attribution key, the social application id and client token) are settings read by
// the reporting layer (platform/reporting/sdk_settings.h), never fields of this script, so no
// content document, dump or log line can hold them.
//
// Relies on MonoSingleton (foundation), the SDK recorders of platform::Reporting, the engine's
// PrefsStore, scene loading and routines.
#pragma once

#include "analytics/device_platform.h"
#include "foundation/mono_singleton.h"
#include "platform/reporting/analytics_sdk.h"
#include "platform/reporting/app_metrics_sdk.h"
#include "platform/reporting/attribution_sdk.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

using AdAction = platform::AdAction;
using AdType = platform::AdType;
// String keys to text values, kept in the order they were added.
using CustomFields = platform::EventParameters;

class VexmorAnalytics : public VexmorLibrary::Core::MonoSingleton<VexmorAnalytics> {
    TUFT_SCRIPT(VexmorAnalytics)
public:
    static constexpr std::string_view kLevelProgressKey = "level_progress";
    static constexpr int kGameScene = 1;
    // Preload mode waits this long before it starts the background load.
    static constexpr float kPreloadDelay = 0.1f;

    // --- authored fields -----------------------------------------------------------------------
    // Set: direct mode. Clear: preload mode.
    bool loadScene = true;
    // Initialize the social SDK during Initialize().
    bool _useSocialSdk = false;
    // Connect the attribution SDK during Initialize() and on every resume.
    bool useAttribution = false;
    // Also send events to the attribution SDK (only with useAttribution).
    bool useAttributionEvents = false;

    // --- reports (static; no instance needed) ---------------------------------------------------
    static void OnLevelStart();
    static void OnLevelComplete(bool win);
    // A free event with a number. Value 0: the bare event, the map unused. Any other value: the
    // map gains eventName = the value's text (overwritten when the caller's map already holds
    // that key) and goes out as "custom_event".
    static void CustomEvent(const std::string& eventName, CustomFields& customFields, float value);
    // A free event with a text value (a number text becomes the design event's value).
    static void CustomEvent(const std::string& eventName, const std::string& value);
    static void AdsEvent(AdAction action, AdType type, const std::string& adSdkName,
                         const std::string& placement, bool customPlacement);

    // --- static state, read-only ---------------------------------------------------------------
    // Seconds of game time since the last level start (stops growing at completion).
    static float TimeSpend() { return *timeSpend; }
    static bool CountTime() { return *countTime; }
    static int LevelProgress() { return *level_progress; }
    static bool UseAttribution() { return *_useAttribution; }
    static bool UseAttributionEvents() { return *_useAttributionEvents; }
    // The attribution SDK once AttributionConnect obtained its instance; null before.
    static platform::AttributionSdk* AttributionInstance();

    // --- instance operations -------------------------------------------------------------------
    // Preload mode: lets the held background load switch in. Direct mode: initializes the SDKs
    // and loads the game scene.
    void Initialize();
    void SocialInit();
    void AttributionConnect();
    // Kept for the reporting services' conversion-value hook; has no effect.
    void UpdateConversionValue() {}

    // The tracking-permission answers; each one goes on with Initialize().
    void OnTrackingNotDetermined() { Initialize(); }
    void OnTrackingRestricted() { Initialize(); }
    void OnTrackingDenied() { Initialize(); }
    void OnTrackingAuthorized() { Initialize(); }

    // The social SDK's callbacks: init complete; shown or hidden (nothing here ever hides it).
    static void InitCallback();
    static void OnHideGame(bool isGameShown);

    // The pending background load of the game scene (preload mode only; none before).
    const std::shared_ptr<platform::BackgroundSceneLoad>& AsyncOperation() const {
        return _asyncOperation;
    }

    // --- hooks ---------------------------------------------------------------------------------
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

    void VisitFields(platform::FieldVisitor& visitor) override;

protected:
    // At creation: survive scene loads; copy the attribution switches into the static state.
    void Init() override;

private:
    platform::TimedRoutine LoadSceneAsyncProcess();
    void OnTrackingAnswer(platform::TrackingStatus status);

    // Design events for text values: a number text is the event's value; any other non-empty text
    // is appended to the id after a colon.
    static void NewDesignEvent(std::string eventId, const std::string& eventValue);
    // The map is not used.
    static void NewDesignEvent(const std::string& eventId, const CustomFields& customFields,
                               float eventValue);
    // Sends to the attribution SDK when attribution is on (both switches set).
    static void AttributionEvent(std::string_view name,
                                 std::optional<std::string> value = std::nullopt);

    std::shared_ptr<platform::BackgroundSceneLoad> _asyncOperation;
    // Initialize() came in preload mode before the background load began: it starts unheld.
    bool m_activationAllowed = false;

    static inline platform::EngineLocal<float> timeSpend;
    static inline platform::EngineLocal<bool> countTime;
    static inline platform::EngineLocal<int> level_progress;
    static inline platform::EngineLocal<bool> _useAttribution;
    static inline platform::EngineLocal<bool> _useAttributionEvents;
    // So that a missing attribution instance is said once, not on every report.
    static inline platform::EngineLocal<bool> s_warnedNoAttributionInstance;
};

} // namespace analytics
