// The build's platform comes from the compiler's target macros; the override is per engine.
#include "analytics/device_platform.h"

#include "platform/scene/engine_local.h"

#include <optional>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace analytics {

namespace {

// Holds no value until OverrideRunningPlatform() is called, and RunningPlatform() reads that as
// "use the build's answer".
platform::EngineLocal<std::optional<DevicePlatform>> s_override;

} // namespace

// __APPLE__ is defined for macOS as well as iOS, so TARGET_OS_IPHONE has to tell them apart. A
// macOS build falls through to Desktop.
DevicePlatform BuildPlatform() {
#if defined(__EMSCRIPTEN__)
    return DevicePlatform::Browser;
#elif defined(__ANDROID__)
    return DevicePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return DevicePlatform::IPhone;
#else
    return DevicePlatform::Desktop;
#endif
}

DevicePlatform RunningPlatform() {
    const std::optional<DevicePlatform>& chosen = *s_override;
    return chosen ? *chosen : BuildPlatform();
}

void OverrideRunningPlatform(DevicePlatform platform) {
    *s_override = platform;
}

void ClearRunningPlatformOverride() {
    s_override->reset();
}

} // namespace analytics
