// HapticManager: plays one pattern of the haptics library per call.
//
// The kinds are the library's own enumeration, passed through unchanged (selection 0 ... none 9).
// Playing does not consult the player's preference: the library's own on/off switch, which the
// haptics toggle (tog_vib.h) sets, decides whether anything is felt. A manager reached like the
// others (a Singleton), though playing needs no instance. Relies on the engine's haptics
// recorder (platform/reporting).
#pragma once

#include "foundation/singleton.h"
#include "platform/reporting/haptics.h"

namespace gameflow {

using HapticKind = platform::HapticKind;

class HapticManager : public foundation::Singleton<HapticManager> {
    TUFT_SCRIPT(HapticManager)
public:
    // Asks the library to play `i_Haptic`: no fallback to a plain vibration, no gamepad rumble, no
    // particular controller. The level flow plays Success on completion and Failure on failure.
    static void Haptic(HapticKind i_Haptic);
};

} // namespace gameflow
