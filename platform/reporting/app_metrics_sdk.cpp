// Recording the app-metrics SDK's calls.
#include "platform/reporting/app_metrics_sdk.h"

namespace platform {

namespace {
// Packs event names and parameters into JSON arguments and passes them to the shared recorder in
// call order.
constexpr std::string_view kSdk = "appmetrics";
} // namespace

void AppMetricsSdk::ReportEvent(std::string_view name) {
    SdkArgs args = SdkArgs::object();
    args["name"] = std::string(name);
    m_recorder.Record(kSdk, "report_event", std::move(args));
}

void AppMetricsSdk::ReportEvent(std::string_view name, const EventParameters& parameters) {
    // Starts as an object, so an empty parameter list is still recorded as an empty "params",
    // unlike the overload without parameters, which has no such key.
    SdkArgs params = SdkArgs::object();
    for (const auto& [key, value] : parameters) {
        params[key] = value;
    }
    SdkArgs args = SdkArgs::object();
    args["name"] = std::string(name);
    args["params"] = std::move(params);
    m_recorder.Record(kSdk, "report_event", std::move(args));
}

void AppMetricsSdk::Flush() {
    m_recorder.Record(kSdk, "flush");
}

} // namespace platform
