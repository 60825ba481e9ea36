// The unlock rotation and its saves.
#include "ui/progress_manager.h"

#include "platform/input/keys.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/storage/prefs_store.h"

#include <limits>
#include <string>

namespace ui {

// The count of passed-over records is reset here and not in UnlockNext, which is entered again for
// each full record and would otherwise lose it.
void ProgressManager::UnlockNextItem() {
    EnsureProgressionLoaded();
    m_skippedFull = 0;
    UnlockNext();
}

// Picks the record after the last unlocked category and works in mutual recursion with
// UnlockNextItemProcess. With foo1 at 6 of 6, foo2 at 2 of 6 and foo2 last, it picks foo1, which
// is full; the second round then picks foo2 and raises it to 3.
void ProgressManager::UnlockNext() {
    if (CheckIfAllItemsAreUnlock()) {
        return;
    }
    if (lastCatUnlock.empty()) {
        // The first record exists here, because the check above reports an empty list as complete
        // and returns.
        UnlockNextItemProcess(progressItems[0]);
        return;
    }
    const std::size_t count = progressItems.size();
    for (std::size_t j = 0; j < count; ++j) {
        if (ProgressCategoryName(progressItems[j].category) == lastCatUnlock) {
            // The last record is followed by the first: with two records, j = 1 leads to index 0.
            UnlockNextItemProcess(progressItems[j + 1 < count ? j + 1 : 0]);
            return;
        }
    }
    // A stored category that no record counts: nothing to follow it.
}

void ProgressManager::UnlockNextItemProcess(ProgressItem& _item) {
    lastCatUnlock = ProgressCategoryName(_item.category);
    // A count at the largest int has no next value: it is passed over like a full category, so
    // that the unlock goes to one that can take it.
    if (_item.isAllItemsUnlock() || _item.currentItemUnlock == std::numeric_limits<int>::max()) {
        // Categories are unique, so a round of the list meets one that is not full (not all are:
        // that was tested first). A list that repeats a category could pass over the same full
        // records for ever, as could one whose other categories are full.
        if (++m_skippedFull > progressItems.size()) {
            platform::Log::Error("ProgressManager: no category of progressItems can take an "
                                 "unlock (one is listed twice, or its count is at the largest "
                                 "int); no unlock was granted");
            return;
        }
        UnlockNext();
        return;
    }
    _item.currentItemUnlock += 1;
    SaveUnlockLevelPF(_item.playerPrefKey, _item.currentItemUnlock);
}

// Writes the count together with lastCatUnlock, which the caller has already set, so that after a
// restart the rotation continues from the same category.
void ProgressManager::SaveUnlockLevelPF(std::string_view _key, int _value) {
    platform::Log::Info("Unlock " + std::string(_key) + "| Value = " + std::to_string(_value));
    platform::PrefsStore& prefs = GetEngine().Prefs();
    prefs.SetInt(_key, _value);
    prefs.SetString(KEY_LAST_CAT_UNLOCK, lastCatUnlock);
    prefs.Save();
}

// Not a pure query: the first time it finds every count full, it also sets and saves the
// all-unlocked flag. UnlockNext calls it before granting, so the flag rises on the request after
// the one that filled the last record.
bool ProgressManager::CheckIfAllItemsAreUnlock() {
    for (const ProgressItem& item : progressItems) {
        if (item.currentItemUnlock != item.minMaxLevel.y) {
            return false;
        }
    }
    if (allItemsAreUnlocked == 0) {
        allItemsAreUnlocked = 1;
        platform::PrefsStore& prefs = GetEngine().Prefs();
        prefs.SetInt(KEY_UNLOCK_ALL_ITEMS, 1);
        prefs.Save();
    }
    platform::Log::Info("Progress Complete");
    return true;
}

bool ProgressManager::IsItemIsUnlocked(int _indexItem, ProgressCategories _category) {
    EnsureProgressionLoaded();
    if (const ProgressItem* item = FindRecord(_category)) {
        return item->currentItemUnlock >= _indexItem;
    }
    if (_category != ProgressCategories::undefined) {
        platform::Log::Warning("Catergoy " + ProgressCategoryName(_category) +
                               " is not reference in progress manager");
    }
    return false;
}

bool ProgressManager::isAllItemsAreUnlocked() {
    EnsureProgressionLoaded();
    // Answers from the flag and does not compare the counts, so it changes only when
    // CheckIfAllItemsAreUnlock has run.
    return allItemsAreUnlocked == 1;
}

int ProgressManager::GetCurrentItem(ProgressCategories _category) {
    EnsureProgressionLoaded();
    const ProgressItem* item = FindRecord(_category);
    return item != nullptr ? item->currentItemUnlock : 999;
}

int ProgressManager::GetCurrentItemToUnlock() {
    EnsureProgressionLoaded();
    for (const ProgressItem& item : progressItems) {
        // Compared by member name, the form in which the last category is stored.
        if (ProgressCategoryName(item.category) == lastCatUnlock) {
            return item.currentItemUnlock;
        }
    }
    return 0;
}

bool ProgressManager::NamesARecord(std::string_view categoryName) const {
    for (const ProgressItem& item : progressItems) {
        if (ProgressCategoryName(item.category) == categoryName) {
            return true;
        }
    }
    return false;
}

// The pointer leads into progressItems, so it must not be kept across a change to the list's size.
ProgressItem* ProgressManager::FindRecord(ProgressCategories category) {
    for (ProgressItem& item : progressItems) {
        if (item.category == category) {
            return &item;
        }
    }
    return nullptr;
}

void ProgressManager::EnsureProgressionLoaded() {
    if (!m_progressionLoaded) {
        InitProgression();
    }
}

void ProgressManager::InitProgression() {
    m_progressionLoaded = true;
    // Saved values the rules cannot use are read as the nearest ones they can, each said once;
    // the saves keep them until the next unlock writes over them.
    platform::PrefsStore& prefs = GetEngine().Prefs();
    currentLevel = prefs.GetSavedInt(KEY_LEVEL, 1);
    lastCatUnlock = prefs.GetSavedString(KEY_LAST_CAT_UNLOCK, "");
    if (!lastCatUnlock.empty() && !NamesARecord(lastCatUnlock)) {
        // A category renamed or removed by a content update: the rotation could never follow it.
        prefs.WarnOnce(KEY_LAST_CAT_UNLOCK, "ProgressManager: the saved " +
                                                std::string(KEY_LAST_CAT_UNLOCK) + " \"" +
                                                lastCatUnlock +
                                                "\" names no category of the list; it reads as "
                                                "none, so the next unlock starts the rotation");
        lastCatUnlock.clear();
    }
    allItemsAreUnlocked = prefs.GetSavedInt(KEY_UNLOCK_ALL_ITEMS, 0);
    for (ProgressItem& item : progressItems) {
        const int fresh = item.minMaxLevel.x;
        item.currentItemUnlock = prefs.GetSavedInt(item.playerPrefKey, fresh);
        if (item.currentItemUnlock < 0) {
            prefs.WarnOnce(item.playerPrefKey, "ProgressManager: the saved " + item.playerPrefKey +
                                                   " " + std::to_string(item.currentItemUnlock) +
                                                   " is negative; it reads as the fresh count " +
                                                   std::to_string(fresh));
            item.currentItemUnlock = fresh;
        }
    }
}

void ProgressManager::OnBeforeFirstFrame() {
    Singleton::OnBeforeFirstFrame();
    EnsureProgressionLoaded();
}

void ProgressManager::OnFrame() {
    if (GetEngine().InputNow().KeyDownThisFrame(platform::Key::Space)) {
        // Takes the same path as other grants, so an unlock from the key is saved too.
        UnlockNextItem();
    }
}

void ProgressManager::VisitFields(platform::FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    platform::Field(visitor, "progressItems", progressItems);
    // InitProgression fills these three from the saves, hence Transient.
    platform::Field(visitor, "currentLevel", currentLevel, platform::FieldStore::Transient);
    platform::Field(visitor, "lastCatUnlock", lastCatUnlock, platform::FieldStore::Transient);
    platform::Field(visitor, "allItemsAreUnlocked", allItemsAreUnlocked,
                    platform::FieldStore::Transient);
}

} // namespace ui
