// The new marks' saves entry: marks added once, cleared one by one, and entries that do not read
// as a mark dropped rather than stopping the others from being read.
#include "platform/storage/memory_prefs_backend.h"
#include "platform/storage/prefs_store.h"
#include "ui/new_item_store.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ui::testing {
namespace {

using platform::PrefsStore;

PrefsStore Store(std::string_view stored) {
    PrefsStore prefs(std::make_unique<platform::MemoryPrefsBackend>());
    prefs.SetString(NewItemStore::KEY_NEW_ITEMS, stored);
    return prefs;
}

TEST(NewItemStore, ReadsEveryWellFormedMarkAndSkipsTheRest) {
    struct Case {
        const char* stored;
        bool eyeTwo;
        bool mouthThree;
    };
    const Case cases[] = {
        {"", false, false},
        {"foo1:2", true, false},
        {"foo1:2,foo2:3", true, true},
        {"junk,foo2:3", false, true},
        {"foo1:,:3,foo1:0,foo1:2a,foo2:-3", false, false},
        {"foo1:2,,foo2:3,", true, true},
        {"1:2", false, false}, // a number, not the category's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const PrefsStore prefs = Store(c.stored);
        EXPECT_EQ(NewItemStore::IsNew(prefs, ProgressCategories::foo1, 2), c.eyeTwo);
        EXPECT_EQ(NewItemStore::IsNew(prefs, ProgressCategories::foo2, 3), c.mouthThree);
    }
}

TEST(NewItemStore, MarksOnceAndClearsOneMark) {
    PrefsStore prefs = Store("junk");
    NewItemStore::MarkNew(prefs, ProgressCategories::foo1, 2);
    NewItemStore::MarkNew(prefs, ProgressCategories::foo2, 3);
    NewItemStore::MarkNew(prefs, ProgressCategories::foo1, 2);
    EXPECT_EQ(prefs.GetString(NewItemStore::KEY_NEW_ITEMS), "foo1:2,foo2:3");
    NewItemStore::ClearNew(prefs, ProgressCategories::foo1, 2);
    EXPECT_EQ(prefs.GetString(NewItemStore::KEY_NEW_ITEMS), "foo2:3");
    NewItemStore::ClearNew(prefs, ProgressCategories::foo1, 4); // none: nothing to do
    EXPECT_EQ(prefs.GetString(NewItemStore::KEY_NEW_ITEMS), "foo2:3");
    EXPECT_FALSE(NewItemStore::IsNew(prefs, ProgressCategories::foo1, 2));
    EXPECT_TRUE(NewItemStore::IsNew(prefs, ProgressCategories::foo2, 3));
}

} // namespace
} // namespace ui::testing
