// The last unlock, else the next one, else everything unlocked.
#include "ui/unlocked_item_preview.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "ui/progress_manager.h"
#include "ui/unlock_on_level_complete.h"

namespace ui {

// The display is worked out once per enabling and does not follow later unlocks; the node must be
// enabled again to refresh it.
void UnlockedItemPreview::OnEnabled() {
    if (onlyAfterLevelUnlock) {
        ShowLevelUnlock();
        return;
    }
    ProgressManager& progress = *ProgressManager::Instance();
    progress.EnsureProgressionLoaded();
    for (const ProgressItem& record : progress.progressItems) {
        if (!progress.lastCatUnlock.empty() &&
            ProgressCategoryName(record.category) == progress.lastCatUnlock) {
            ShowUnlocked(record.category, progress.GetCurrentItemToUnlock());
            return;
        }
    }
    // Nothing unlocked yet: the first unlock goes to the first category that is not full.
    for (const ProgressItem& record : progress.progressItems) {
        if (!record.isAllItemsUnlock()) {
            const UnlockPreviewRow* row = RowOf(record.category);
            label->SetText("Next to unlock: a new " +
                           (row != nullptr ? row->itemName : std::string("item")));
            // The count is the number already unlocked, so with 2 unlocked the next is item 3,
            // drawn from sprites[2].
            ShowItem(row, record.currentItemUnlock + 1);
            return;
        }
    }
    label->SetText("Every item is unlocked!");
    ShowItem(nullptr, 0);
}

// Reads what UnlockOnLevelComplete recorded, so that script must have handled the level's
// completion before this node is enabled. With no such script or no grant, the card is hidden and
// the label and image keep their earlier content.
void UnlockedItemPreview::ShowLevelUnlock() {
    const UnlockOnLevelComplete* unlocks = GetEngine().FindScript<UnlockOnLevelComplete>();
    const bool unlocked = unlocks != nullptr && unlocks->grantedItem > 0;
    if (card) {
        card->SetActive(unlocked);
    }
    if (unlocked) {
        ShowUnlocked(unlocks->grantedCategory, unlocks->grantedItem);
    }
}

void UnlockedItemPreview::ShowUnlocked(ProgressCategories category, int item) {
    const UnlockPreviewRow* row = RowOf(category);
    label->SetText("New " + (row != nullptr ? row->itemName : std::string("item")) + " unlocked!");
    ShowItem(row, item);
}

// The first row of a category wins. Without one, callers get null: the label then says "item" and
// the image is hidden.
const UnlockPreviewRow* UnlockedItemPreview::RowOf(ProgressCategories category) const {
    for (const UnlockPreviewRow& row : rows) {
        if (row.category == category) {
            return &row;
        }
    }
    return nullptr;
}

void UnlockedItemPreview::ShowItem(const UnlockPreviewRow* row, int item) {
    // Items count from 1: with 3 sprites, 1 to 3 are shown, while 0 and 4 hide the image. The
    // lower bound matters because 0 would pass the size test and then index before the first
    // sprite.
    const bool shown =
        row != nullptr && item >= 1 && static_cast<std::size_t>(item) <= row->sprites.size();
    image->Node().SetActive(shown);
    if (shown) {
        image->SetSprite(row->sprites[static_cast<std::size_t>(item - 1)]);
    }
}

void UnlockedItemPreview::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "rows", rows);
    platform::Field(visitor, "image", image);
    platform::Field(visitor, "label", label);
    platform::Field(visitor, "onlyAfterLevelUnlock", onlyAfterLevelUnlock);
    platform::Field(visitor, "card", card);
}

} // namespace ui
