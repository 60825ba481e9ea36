// Vibration patterns of the haptic kinds; see page_vibration.h.
#include "platform/web/page_vibration.h"

#include <emscripten/emscripten.h>
#include <span>

// clang-format off
// Vibrates for out[0] ms, pauses out[1] ms, vibrates out[2] ms... of the `count` ints at `pattern`.
EM_JS(void, tuft_vibrate, (const int* pattern, int count), {
    if (typeof navigator.vibrate === "function") {
        // `pattern` is a byte address while HEAP32 is indexed in 4-byte ints, hence the shift:
        // address 1024 is index 256. Array.from copies the numbers into a plain array instead of
        // passing a view of the program's memory.
        navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
    }
});
// clang-format on

namespace platform {

namespace {

// The tables are static, so the returned span stays valid after the call. Entries alternate buzz
// and pause, so an odd length ends on a buzz: kFailure is three 35 ms buzzes with two 60 ms
// pauses, 225 ms in all.
std::span<const int> PatternOf(HapticKind kind) {
    static constexpr int kSelection[] = {8};
    static constexpr int kSuccess[] = {15, 60, 25};
    static constexpr int kWarning[] = {25, 70, 25};
    static constexpr int kFailure[] = {35, 60, 35, 60, 35};
    static constexpr int kLight[] = {12};
    static constexpr int kMedium[] = {22};
    static constexpr int kHeavy[] = {40};
    static constexpr int kRigid[] = {18};
    static constexpr int kSoft[] = {30};
    switch (kind) {
    case HapticKind::Selection:
        return kSelection;
    case HapticKind::Success:
        return kSuccess;
    case HapticKind::Warning:
        return kWarning;
    case HapticKind::Failure:
        return kFailure;
    case HapticKind::LightImpact:
        return kLight;
    case HapticKind::MediumImpact:
        return kMedium;
    case HapticKind::HeavyImpact:
        return kHeavy;
    case HapticKind::RigidImpact:
        return kRigid;
    case HapticKind::SoftImpact:
        return kSoft;
    case HapticKind::None:
        break;
    }
    return {};
}

} // namespace

void VibrateOnPage(HapticKind kind) {
    const std::span<const int> pattern = PatternOf(kind);
    // An empty pattern would make navigator.vibrate stop a vibration already running, so None
    // skips the call.
    if (!pattern.empty()) {
        tuft_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    }
}

} // namespace platform
