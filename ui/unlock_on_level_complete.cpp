// One unlock per completed level.
#include "ui/unlock_on_level_complete.h"

#include "gameflow/game_manager.h"
#include "ui/progress_manager.h"

namespace ui {

void UnlockOnLevelComplete::OnEnabled() {
    // The event is static and does not belong to this node, so OnDisabled has to detach what is
    // attached here.
    gameflow::GameManager::OnLevelComplete().Add<&UnlockOnLevelComplete::OnLevelComplete>(this);
}

void UnlockOnLevelComplete::OnDisabled() {
    gameflow::GameManager::OnLevelComplete().Remove<&UnlockOnLevelComplete::OnLevelComplete>(this);
}

void UnlockOnLevelComplete::OnLevelComplete() {
    // One call per raise: three completed levels make three calls.
    ProgressManager::Instance()->UnlockNextItem();
}

} // namespace ui
