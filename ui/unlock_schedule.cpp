// The rotation replayed on a copy of the records. The rule is ProgressManager's, without the
// saves and the log: a test runs both side by side so that the two cannot drift apart.
#include "ui/unlock_schedule.h"

#include <algorithm>

namespace ui {

UnlockSchedule::UnlockSchedule(std::span<const ProgressItem> records, int levels)
    : m_records(records.begin(), records.end()) {
    for (ProgressItem& record : m_records) {
        record.currentItemUnlock = record.minMaxLevel.x;
    }
    const int count = std::max(levels, 0);
    m_counts.reserve(static_cast<std::size_t>(count));
    for (int level = 0; level < count; ++level) {
        if (level > 0) {
            UnlockNext();
        }
        std::vector<int>& counts = m_counts.emplace_back();
        counts.reserve(m_records.size());
        for (const ProgressItem& record : m_records) {
            counts.push_back(record.currentItemUnlock);
        }
    }
}

void UnlockSchedule::UnlockNext() {
    const auto allFull = std::all_of(m_records.begin(), m_records.end(),
                                     [](const ProgressItem& r) { return r.isAllItemsUnlock(); });
    if (allFull) {
        return;
    }
    // The record after the first one of the last category, wrapping; none when no record has it.
    const auto recordAfterLast = [this]() -> std::optional<std::size_t> {
        if (m_lastCatUnlock.empty()) {
            return 0;
        }
        for (std::size_t j = 0; j < m_records.size(); ++j) {
            if (ProgressCategoryName(m_records[j].category) == m_lastCatUnlock) {
                return j + 1 < m_records.size() ? j + 1 : 0;
            }
        }
        return std::nullopt;
    };
    // Full records are passed over, each becoming the last category; one round at most, as in
    // the manager.
    for (std::size_t visited = 0; visited <= m_records.size(); ++visited) {
        const std::optional<std::size_t> next = recordAfterLast();
        if (!next) {
            return;
        }
        ProgressItem& candidate = m_records[*next];
        m_lastCatUnlock = ProgressCategoryName(candidate.category);
        if (!candidate.isAllItemsUnlock()) {
            candidate.currentItemUnlock += 1;
            return;
        }
    }
}

std::optional<int> UnlockSchedule::CountAt(int level, ProgressCategories category) const {
    if (level < 0 || level >= Levels()) {
        return std::nullopt;
    }
    for (std::size_t r = 0; r < m_records.size(); ++r) {
        if (m_records[r].category == category) {
            return m_counts[static_cast<std::size_t>(level)][r];
        }
    }
    return std::nullopt;
}

bool UnlockSchedule::IsUnlockedAt(int level, ProgressCategories category, int itemIndex) const {
    const std::optional<int> count = CountAt(level, category);
    return count.has_value() && *count >= itemIndex + 1;
}

std::optional<int> UnlockSchedule::FirstLevelUnlocking(ProgressCategories category,
                                                       int itemIndex) const {
    for (int level = 0; level < Levels(); ++level) {
        if (IsUnlockedAt(level, category, itemIndex)) {
            return level;
        }
    }
    return std::nullopt;
}

} // namespace ui
