// The analytics SDK, as a recorder: initialization, progression, design and ad events, the request
// for the phone's tracking permission and the subscription to ad impression reports. Every call is
// recorded under "analytics"; nothing leaves the device.
//
// The ad enumerations are the SDK's own; their member names are what the game sends as text.
// Relies on recorder.h and the game-code boundary (for the tracking listener).
#pragma once

#include "platform/reporting/recorder.h"

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);

class AnalyticsSdk {
public:
    explicit AnalyticsSdk(Recorder& recorder) : m_recorder(recorder) {}

    void Initialize();
    // status as its member name ("Start"); score left out when not given.
    void Progression(ProgressionStatus status, std::string_view progression,
                     std::optional<int> score = std::nullopt);
    void DesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt);
    void AdEvent(AdAction action, AdType type, std::string_view adSdkName,
                 std::string_view placement);
    // No one is asked on this device: the listener hears `TrackingAnswer()` at once, through the
    // game-code boundary.
    void RequestTracking(const std::function<void(TrackingStatus)>& listener);
    void SubscribeImpressions();

    TrackingStatus TrackingAnswer() const { return m_trackingAnswer; }
    void SetTrackingAnswer(TrackingStatus answer) { m_trackingAnswer = answer; }

private:
    Recorder& m_recorder;
    TrackingStatus m_trackingAnswer = TrackingStatus::NotDetermined;
};

} // namespace platform
