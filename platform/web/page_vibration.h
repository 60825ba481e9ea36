// Haptics in a page: each kind played as a vibration pattern through the page's vibration call
// (navigator.vibrate), where the browser has one; elsewhere (desktops, browsers without it)
// nothing happens. Heavier kinds buzz longer, the notification kinds in short series; None plays
// nothing. Browser build only; set as the haptics output (Haptics::SetOutput).
#pragma once

#include "platform/reporting/haptics.h"

namespace platform {

void VibrateOnPage(HapticKind kind);

} // namespace platform
