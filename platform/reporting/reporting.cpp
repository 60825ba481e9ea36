// The current engine's reporting services, kept in the engine's per-engine storage.
#include "platform/reporting/reporting.h"

#include "platform/scene/engine_local.h"

namespace platform {

namespace {
// Keeps at most one Reporting per engine, in a slot that starts empty. Install fills or replaces
// it; Current fills it on first use with default settings and no file sink. Replacing destroys the
// old object with its recorder, so a reference from Current must not be kept across an Install.
EngineLocal<std::unique_ptr<Reporting>> s_reporting;
} // namespace

// Availability reads m_settings, not the parameter, which has been moved from by then; this relies
// on m_settings being declared first.
Reporting::Reporting(SdkSettings settings)
    : m_settings(std::move(settings)), m_availability(m_settings) {}

std::unique_ptr<Reporting> Reporting::ForDataFolder(const std::filesystem::path& dataFolder,
                                                    const EnvironmentLookup& environment) {
    auto reporting = std::make_unique<Reporting>(LoadSdkSettings(dataFolder, environment));
    reporting->m_recorder.AddSink(std::make_unique<FileEventSink>(dataFolder / kSdkEventsFileName));
    return reporting;
}

Reporting& Reporting::Current() {
    std::unique_ptr<Reporting>& reporting = s_reporting.Get();
    if (!reporting) {
        reporting = std::make_unique<Reporting>();
    }
    return *reporting;
}

void Reporting::Install(std::unique_ptr<Reporting> reporting) {
    // A null pointer empties the slot, and the next Current makes a fresh default one.
    s_reporting.Get() = std::move(reporting);
}

} // namespace platform
