// CameraStates: the phases of play the camera rig frames differently. Each state selects one
// framing of the rig's authored table (camera_dict.h). The level flow sets Start, WinLevel and
// FailLevel; the needle sets Felting while the pointer is held and Start when it is released.
// Values are stored as their integers; the names serve hand-written content and the dump.
#pragma once

#include "platform/serialization/type_desc.h"

#include <span>

namespace gameflow {

enum class CameraStates { Idle = 0, Start = 1, WinLevel = 2, FailLevel = 3, Felting = 4 };

inline std::span<const platform::EnumName> EnumNamesOf(CameraStates) {
    static constexpr platform::EnumName names[] = {
        {0, "Idle"}, {1, "Start"}, {2, "WinLevel"}, {3, "FailLevel"}, {4, "Felting"}};
    return names;
}

} // namespace gameflow
