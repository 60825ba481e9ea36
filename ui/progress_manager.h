// ProgressManager: the item unlock progression. Per category it keeps how many items are
// unlocked, hands out one more unlock per UnlockNextItem() in rotation over its categories
// (passing over full ones), and keeps every count, the last unlocked category and the
// all-unlocked flag in the saves. The item scrollers ask it which items are unlocked; the menu
// flow asks whether everything is. The debug key Space grants an unlock.
//
// Saved values the rules cannot use read as the nearest ones they can, each with one warning and
// left in the saves until the next unlock: a negative count as its category's fresh count, a last
// category that names no record as none, a value of another type as its default. A count at the
// largest int cannot grow and is passed over like a full one.
//
// The stored counts are loaded before the first frame, and also on the first question asked
// before that (once either way), so that a scroller deciding its locks in its own
// before-first-frame hook sees them whichever hook runs first.
// Relies on the Singleton accessor (foundation), the engine's PrefsStore, its key input and log.
#pragma once

#include "foundation/singleton.h"
#include "ui/progress_categories.h"
#include "ui/progress_item.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ProgressManager : public foundation::Singleton<ProgressManager> {
    TUFT_SCRIPT(ProgressManager)
public:
    static constexpr std::string_view KEY_LEVEL = "LEVEL";
    static constexpr std::string_view KEY_LAST_CAT_UNLOCK = "LAST_CAT_UNLOCK";
    static constexpr std::string_view KEY_UNLOCK_ALL_ITEMS = "KEY_UNLOCK_ALL_ITEMS";

    // Authored: the categories in rotation order, each at most once.
    std::vector<ProgressItem> progressItems;
    // Loaded from "LEVEL"; the unlock rules do not use it.
    int currentLevel = 0;
    // Member name of the category that received the last unlock; empty when none yet.
    std::string lastCatUnlock;
    // 1 once every category was found full.
    int allItemsAreUnlocked = 0;

    // Grants one unlock to the next category of the rotation that is not full; nothing once all
    // are ("Progress Complete").
    void UnlockNextItem();
    // Whether item _indexItem (counted from 1) of the category's first record is unlocked. False
    // when no record counts the category, with a warning unless it is `undefined`.
    bool IsItemIsUnlocked(int _indexItem, ProgressCategories _category);
    bool isAllItemsAreUnlocked();
    // The count of the category's first record; 999 when there is none.
    int GetCurrentItem(ProgressCategories _category);
    // The count of the record that received the last unlock; 0 when there is none.
    int GetCurrentItemToUnlock();

    // Loads the stored counts unless they were loaded already (by the hook or an earlier
    // question).
    void EnsureProgressionLoaded();
    bool IsProgressionLoaded() const { return m_progressionLoaded; }

    void OnBeforeFirstFrame() override;
    // The debug key.
    void OnFrame() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void InitProgression();
    // UnlockNextItem()'s rule; the public entry also starts the count of passed-over categories.
    void UnlockNext();
    bool CheckIfAllItemsAreUnlock();
    void UnlockNextItemProcess(ProgressItem& _item);
    void SaveUnlockLevelPF(std::string_view _key, int _value);
    // Whether some record counts the category of that member name.
    bool NamesARecord(std::string_view categoryName) const;
    // The first record of the category, or nullptr.
    ProgressItem* FindRecord(ProgressCategories category);

    bool m_progressionLoaded = false;
    // How many full categories the current UnlockNextItem() has passed over: the rotation meets a
    // category that is not full within one round, unless the list repeats a category.
    std::size_t m_skippedFull = 0;
};

} // namespace ui
