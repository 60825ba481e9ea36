// ProgressItem: one unlock category as the progression counts it - which category, the saves key
// of its count, the count on a fresh install and the full count, and the count itself. A plain
// serializable record, authored in the progress manager's list.
// Relies on ProgressCategories and the field declarations.
#pragma once

#include "platform/serialization/field_visitor.h"
#include "ui/progress_categories.h"

#include <string>

namespace ui {

// Two ints, as content writes them: {"x": 1, "y": 6}.
struct IntPair {
    int x = 0;
    int y = 0;

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "x", x);
        platform::Field(visitor, "y", y);
    }
};

struct ProgressItem {
    ProgressCategories category = ProgressCategories::undefined;
    // The saves key under which the category's count is stored.
    std::string playerPrefKey;
    // x: the count on a fresh install (read when nothing is stored); y: the full count, the
    // number of items of the category.
    IntPair minMaxLevel{1, 1};
    // Items 1 .. currentItemUnlock of the category are unlocked (items count from 1). Loaded from
    // the saves; never authored.
    int currentItemUnlock = 0;

    // Full: the count equals the full count. A count above it is not full and keeps growing.
    bool isAllItemsUnlock() const { return currentItemUnlock == minMaxLevel.y; }

    void VisitFields(platform::FieldVisitor& visitor) {
        platform::Field(visitor, "category", category);
        platform::Field(visitor, "playerPrefKey", playerPrefKey);
        platform::Field(visitor, "minMaxLevel", minMaxLevel);
        platform::Field(visitor, "currentItemUnlock", currentItemUnlock,
                        platform::FieldStore::Transient);
    }
};

} // namespace ui
