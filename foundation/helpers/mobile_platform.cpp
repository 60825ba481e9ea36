/*
 * Each call works out the answer afresh: an override held for the engine wins, even when it is
 * false, and otherwise the choice made at compile time decides.
 */
#include "foundation/helpers/mobile_platform.h"

#include "platform/scene/engine_local.h"

namespace VexmorLibrary {

namespace {

platform::EngineLocal<std::optional<bool>> s_override;

constexpr bool BuildIsMobile() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

} // namespace

bool IsMobilePlatform() {
    const std::optional<bool>& chosen = *s_override;
    return chosen ? *chosen : BuildIsMobile();
}

void OverrideMobilePlatform(std::optional<bool> mobile) {
    *s_override = mobile;
}

} // namespace VexmorLibrary
