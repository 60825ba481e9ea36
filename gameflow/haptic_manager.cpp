// Plays through the current engine's haptics library; its own switch decides what is felt.
#include "gameflow/haptic_manager.h"

#include "platform/reporting/reporting.h"

namespace gameflow {

void HapticManager::Haptic(HapticKind i_Haptic) {
    platform::Reporting::Current().GetHaptics().Play(i_Haptic);
}

} // namespace gameflow
