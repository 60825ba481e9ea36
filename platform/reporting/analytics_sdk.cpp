// Recording the analytics SDK's calls, and the text names of its enumerations.
#include "platform/reporting/analytics_sdk.h"

#include "platform/core/game_code_boundary.h"

#include <string>

namespace platform {

namespace {
// Turns each SDK call into a named record with a JSON object of arguments, which goes to the
// shared recorder under this one name. Enumerations travel as text through the ToString overloads,
// so those strings are part of the recorded format and renaming one changes the output. Optional
// arguments are added only when given, and the tracking request is the one call that also answers
// its caller.
constexpr std::string_view kSdk = "analytics";
} // namespace

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value cast from outside the enumeration. The switch has no default case,
    // so compilers can warn when a new member lacks a name.
    return "Undefined";
}

std::string_view ToString(AdAction action) {
    switch (action) {
    case AdAction::Undefined:
        return "Undefined";
    case AdAction::Clicked:
        return "Clicked";
    case AdAction::Show:
        return "Show";
    case AdAction::FailedShow:
        return "FailedShow";
    case AdAction::RewardReceived:
        return "RewardReceived";
    case AdAction::Request:
        return "Request";
    case AdAction::Loaded:
        return "Loaded";
    }
    return "Undefined";
}

std::string_view ToString(AdType type) {
    switch (type) {
    case AdType::Undefined:
        return "Undefined";
    case AdType::Video:
        return "Video";
    case AdType::RewardedVideo:
        return "RewardedVideo";
    case AdType::Playable:
        return "Playable";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::OfferWall:
        return "OfferWall";
    case AdType::Banner:
        return "Banner";
    }
    return "Undefined";
}

void AnalyticsSdk::Initialize() {
    m_recorder.Record(kSdk, "initialize");
}

void AnalyticsSdk::Progression(ProgressionStatus status, std::string_view progression,
                               std::optional<int> score) {
    SdkArgs args = SdkArgs::object();
    args["status"] = std::string(ToString(status));
    args["progression"] = std::string(progression);
    // Tests presence, not value: a score of 0 is recorded as 0, while a missing one leaves the key
    // out.
    if (score) {
        args["score"] = *score;
    }
    m_recorder.Record(kSdk, "progression", std::move(args));
}

void AnalyticsSdk::DesignEvent(std::string_view eventId, std::optional<float> value) {
    SdkArgs args = SdkArgs::object();
    args["eventId"] = std::string(eventId);
    if (value) {
        args["value"] = JsonFloat(*value);
    }
    m_recorder.Record(kSdk, "design_event", std::move(args));
}

void AnalyticsSdk::AdEvent(AdAction action, AdType type, std::string_view adSdkName,
                           std::string_view placement) {
    SdkArgs args = SdkArgs::object();
    args["action"] = std::string(ToString(action));
    args["type"] = std::string(ToString(type));
    args["adSdkName"] = std::string(adSdkName);
    args["placement"] = std::string(placement);
    m_recorder.Record(kSdk, "ad_event", std::move(args));
}

void AnalyticsSdk::RequestTracking(const std::function<void(TrackingStatus)>& listener) {
    // Recorded before the listener runs and even when there is none, so calls the listener makes
    // itself land after this one in the record.
    m_recorder.Record(kSdk, "request_tracking");
    if (listener) {
        // Copied first, so the listener gets the answer as it stood at the request, even if it
        // calls SetTrackingAnswer while running.
        const TrackingStatus answer = m_trackingAnswer;
        GuardedCall("tracking permission listener", static_cast<const GameCodeTarget*>(nullptr),
                    [&] { listener(answer); });
    }
}

void AnalyticsSdk::SubscribeImpressions() {
    m_recorder.Record(kSdk, "subscribe_impressions");
}

} // namespace platform
