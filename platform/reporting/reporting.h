// `Reporting`: the haptics library and the four SDKs of one engine, over one recorder.
//
// Game scripts reach them through `Reporting::Current()`, the current engine's: the runner
// installs one made for the persistent data folder (`ForDataFolder`: secrets from the folder's
// settings file and the environment, every call appended to `events.jsonl` there); an engine with
// none installed gets, on first use, one that records in memory only and has no secrets (so
// attribution and the social SDK stay off). Nothing leaves the device either way.
// Relies on the engine (per-engine storage) and the SDK recorders of this folder.
#pragma once

#include "platform/reporting/analytics_sdk.h"
#include "platform/reporting/app_metrics_sdk.h"
#include "platform/reporting/attribution_sdk.h"
#include "platform/reporting/event_sink.h"
#include "platform/reporting/haptics.h"
#include "platform/reporting/recorder.h"
#include "platform/reporting/sdk_availability.h"
#include "platform/reporting/sdk_settings.h"
#include "platform/reporting/social_sdk.h"

#include <filesystem>
#include <memory>

namespace platform {

inline constexpr std::string_view kSdkEventsFileName = "events.jsonl";

class Reporting {
public:
    // Records in memory, plus any sinks added to the recorder later.
    explicit Reporting(SdkSettings settings = {});
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;

    // Settings from `dataFolder` and the environment; calls also appended to
    // `dataFolder/events.jsonl`.
    static std::unique_ptr<Reporting>
    ForDataFolder(const std::filesystem::path& dataFolder,
                  const EnvironmentLookup& environment = ProcessEnvironment);

    // The current engine's (see above).
    static Reporting& Current();
    // Makes `reporting` the current engine's, replacing any it had.
    static void Install(std::unique_ptr<Reporting> reporting);

    Recorder& GetRecorder() { return m_recorder; }
    // The secrets, for the code that hands them to an SDK call (never for a log line).
    const SdkSettings& Settings() const { return m_settings; }

    AnalyticsSdk& Analytics() { return m_analytics; }
    AppMetricsSdk& AppMetrics() { return m_appMetrics; }
    AttributionSdk& Attribution() { return m_attribution; }
    SocialSdk& Social() { return m_social; }
    Haptics& GetHaptics() { return m_haptics; }

private:
    SdkSettings m_settings;
    Recorder m_recorder;
    SdkAvailability m_availability;
    AnalyticsSdk m_analytics{m_recorder};
    AppMetricsSdk m_appMetrics{m_recorder};
    AttributionSdk m_attribution{m_recorder, m_availability};
    SocialSdk m_social{m_recorder, m_availability};
    Haptics m_haptics{m_recorder};
};

} // namespace platform
