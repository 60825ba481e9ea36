// UnlockOnLevelComplete: grants the unlock progression one unlock each time a level completes,
// so that a level played after L completions finds L unlocks granted, and marks the item it
// unlocked as new (NewItemStore) until the player picks it. It listens to the game manager's
// level-complete event while enabled, and remembers for the rest of the scene what it unlocked,
// which the win screen shows.
// Relies on the game manager's static events (gameflow), ProgressManager and NewItemStore.
#pragma once

#include "platform/scene/node_script.h"
#include "ui/progress_categories.h"

namespace ui {

class UnlockOnLevelComplete : public platform::NodeScript {
    TUFT_SCRIPT(UnlockOnLevelComplete)
public:
    // What the last completed level of this scene unlocked: its category and its item, counted
    // from 1; undefined and 0 when it unlocked nothing (or no level completed yet).
    ProgressCategories grantedCategory = ProgressCategories::undefined;
    int grantedItem = 0;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLevelComplete();
};

} // namespace ui
