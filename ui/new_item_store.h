// The "new" marks of unlocked items that the player has not picked yet, kept in the saves under
// one string key, NEW_ITEMS: entries "category:item" (the category's member name, the item
// counted from 1 as the unlock progression counts it) separated by commas, for example
// "foo1:2,foo2:3". An entry that does not read as one is dropped at the next write rather than
// stopping the others from being read.
// Relies on the engine's PrefsStore and the category names.
#pragma once

#include "platform/storage/prefs_store.h"
#include "ui/progress_categories.h"

#include <string_view>

namespace ui {

class NewItemStore {
public:
    static constexpr std::string_view KEY_NEW_ITEMS = "NEW_ITEMS";

    static bool IsNew(const platform::PrefsStore& prefs, ProgressCategories category, int item);
    // Adds the mark (once).
    static void MarkNew(platform::PrefsStore& prefs, ProgressCategories category, int item);
    // Removes the mark; nothing to do when there is none.
    static void ClearNew(platform::PrefsStore& prefs, ProgressCategories category, int item);
};

} // namespace ui
