// One unlock per completed level.
#include "ui/unlock_on_level_complete.h"

#include "gameflow/game_manager.h"
#include "ui/new_item_store.h"
#include "ui/progress_manager.h"

#include <vector>

namespace ui {

void UnlockOnLevelComplete::OnEnabled() {
    gameflow::GameManager::OnLevelComplete().Add<&UnlockOnLevelComplete::OnLevelComplete>(this);
}

void UnlockOnLevelComplete::OnDisabled() {
    gameflow::GameManager::OnLevelComplete().Remove<&UnlockOnLevelComplete::OnLevelComplete>(this);
}

// Finds what was unlocked by comparing each record's count before and after UnlockNextItem().
// Loading comes first so that the snapshot holds the stored counts.
void UnlockOnLevelComplete::OnLevelComplete() {
    ProgressManager& progress = *ProgressManager::Instance();
    progress.EnsureProgressionLoaded();
    std::vector<int> before;
    before.reserve(progress.progressItems.size());
    for (const ProgressItem& record : progress.progressItems) {
        before.push_back(record.currentItemUnlock);
    }
    progress.UnlockNextItem();
    // Reset first, so a completion that unlocks nothing does not keep reporting the previous
    // level's item.
    grantedCategory = ProgressCategories::undefined;
    grantedItem = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Pairing by index needs UnlockNextItem() to keep the records' number and order.
        const ProgressItem& record = progress.progressItems[i];
        if (record.currentItemUnlock != before[i]) {
            grantedCategory = record.category;
            // The new count is also the item's number from 1: a count going from 2 to 3 grants
            // item 3.
            grantedItem = record.currentItemUnlock;
            NewItemStore::MarkNew(GetEngine().Prefs(), grantedCategory, grantedItem);
            return;
        }
    }
}

} // namespace ui
