// UnlockSchedule: what the unlock progression has unlocked when each level is played on a fresh
// install, worked out without running the game. It replays ProgressManager's rotation over a copy
// of its records (each count starting from its fresh count, no last category), one unlock per
// completed level: level L (the stored level number, from 0) is played after L unlocks.
// Used by the content check of the level table's choices (unlock_order_check.h).
// Relies only on ProgressItem.
#pragma once

#include "ui/progress_item.h"

#include <optional>
#include <span>
#include <vector>

namespace ui {

class UnlockSchedule {
public:
    // Replays the unlocks granted before each of the levels 0 .. levels - 1.
    UnlockSchedule(std::span<const ProgressItem> records, int levels);

    int Levels() const { return static_cast<int>(m_counts.size()); }
    // The count of the category's first record when `level` is played; nullopt when no record
    // counts the category or the level lies outside the schedule.
    std::optional<int> CountAt(int level, ProgressCategories category) const;
    // Whether item `itemIndex` (counted from 0, as a row numbers its items) of the category is
    // unlocked when `level` is played, as a row asks: the count reaches itemIndex + 1.
    bool IsUnlockedAt(int level, ProgressCategories category, int itemIndex) const;
    // The first level of the schedule at which the item is unlocked; nullopt when it is not
    // unlocked within the schedule.
    std::optional<int> FirstLevelUnlocking(ProgressCategories category, int itemIndex) const;

private:
    // One unlock, by ProgressManager::UnlockNextItem()'s rule.
    void UnlockNext();

    std::vector<ProgressItem> m_records;
    std::string m_lastCatUnlock;
    // m_counts[level][record]: the counts when the level is played.
    std::vector<std::vector<int>> m_counts;
};

} // namespace ui
