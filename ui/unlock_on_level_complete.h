// UnlockOnLevelComplete: grants the unlock progression one unlock each time a level completes,
// so that a level played after L completions finds L unlocks granted. It listens to the game
// manager's level-complete event while enabled.
// Relies on the game manager's static events (gameflow) and ProgressManager.
#pragma once

#include "platform/scene/node_script.h"

namespace ui {

class UnlockOnLevelComplete : public platform::NodeScript {
    TUFT_SCRIPT(UnlockOnLevelComplete)
public:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLevelComplete();
};

} // namespace ui
