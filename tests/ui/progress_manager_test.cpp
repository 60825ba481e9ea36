// The unlock progression: the rotation over the categories (passing over full ones), what each
// unlock logs and writes, the all-unlocked flag written once, fresh-install and stored counts,
// stored state that names nothing, the answers for categories it does not count, when the counts
// are loaded, and the debug key.
#include "platform/input/scripted_source.h"
#include "progress_fixture.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ui::testing {
namespace {

using Cat = ProgressCategories;

// The inner braces hold the fresh count and the full count. currentItemUnlock is left out and
// stays 0 until the manager loads its counts.
ProgressItem Record(Cat category, const char* key, int fresh, int full) {
    return ProgressItem{category, key, {fresh, full}};
}

class ProgressManagerTest : public ProgressFixture {};

// With no stored entries, the counts start from the fresh values 1, 1, 1 and there is no last
// category, so the first unlock goes to A.
TEST_F(ProgressManagerTest, TheRotationPassesOverFullCategoriesAndCompletesOnce) {
    // A (1 of 3), B (1 of 1, full from the start), C (1 of 2), on a fresh install.
    ProgressManager& progress =
        Make({Record(Cat::foo1, "KEY_A", 1, 3), Record(Cat::foo2, "KEY_B", 1, 1),
              Record(Cat::undefined, "KEY_C", 1, 2)});
    const std::vector<std::string> none;
    // What one UnlockNextItem call must leave behind: the counts and last category as they stand
    // afterwards, and the lines and writes that this call added.
    struct Call {
        std::vector<int> counts; // A, B, C after the call
        const char* last;
        std::vector<std::string> lines;
        std::vector<std::string> writes;
    };
    // The rows are successive calls on one manager, so their order matters. A goes from 1 to 2, B
    // is passed over at 1 of 1 and C goes from 1 to 2, then A reaches 3 of 3. The fourth call
    // finds nothing left to raise. In each unlocking row the count is written before the last
    // category, and one flush follows both.
    const Call calls[] = {
        {{2, 1, 1}, "foo1", {"Unlock KEY_A| Value = 2"}, {"KEY_A", "LAST_CAT_UNLOCK", "<flush>"}},
        // B is full: it becomes the last category and the unlock goes on to C.
        {{2, 1, 2},
         "undefined",
         {"Unlock KEY_C| Value = 2"},
         {"KEY_C", "LAST_CAT_UNLOCK", "<flush>"}},
        // After the last record the rotation wraps to the first.
        {{3, 1, 2}, "foo1", {"Unlock KEY_A| Value = 3"}, {"KEY_A", "LAST_CAT_UNLOCK", "<flush>"}},
        // Every category full: the flag is stored, nothing unlocked.
        {{3, 1, 2}, "foo1", {"Progress Complete"}, {"KEY_UNLOCK_ALL_ITEMS", "<flush>"}},
        // ... and stored only the first time.
        {{3, 1, 2}, "foo1", {"Progress Complete"}, none},
    };
    int n = 0;
    for (const Call& call : calls) {
        SCOPED_TRACE("call " + std::to_string(++n));
        progress.UnlockNextItem();
        std::vector<int> counts;
        for (const ProgressItem& item : progress.progressItems) {
            counts.push_back(item.currentItemUnlock);
        }
        EXPECT_EQ(counts, call.counts);
        EXPECT_EQ(progress.lastCatUnlock, call.last);
        // TakeLines and TakeWrites hand over what has gathered since they were last called, so
        // each row is compared with the output of its own call. The first row also covers the
        // loading of the counts, which must log and write nothing.
        EXPECT_EQ(TakeLines(), call.lines);
        EXPECT_EQ(TakeWrites(), call.writes);
    }
    EXPECT_TRUE(progress.isAllItemsAreUnlocked());
    // Read back through the store rather than the manager, to show that the counts in memory and
    // the saved ones agree at the end.
    const platform::PrefsStore& prefs = engine.Prefs();
    EXPECT_EQ(prefs.GetInt("KEY_A"), 3);
    EXPECT_FALSE(prefs.HasKey("KEY_B")) << "a full category is passed over, never written";
    EXPECT_EQ(prefs.GetInt("KEY_C"), 2);
    EXPECT_EQ(prefs.GetString("LAST_CAT_UNLOCK"), "foo1");
    EXPECT_EQ(prefs.GetInt("KEY_UNLOCK_ALL_ITEMS"), 1);
}

// The eyes have no stored entry and take their fresh count of 1, while the mouths take the stored
// 4. No unlock is made, so whatever is logged or written here would come from loading or asking.
TEST_F(ProgressManagerTest, CountsComeFromTheSavesOrTheFreshCount) {
    ProgressManager& progress =
        Make({Record(Cat::foo1, "UNLOCK_EYES", 1, 6), Record(Cat::foo2, "UNLOCK_MOUTHS", 2, 6)},
             {{"UNLOCK_MOUTHS", 4}, {"LEVEL", 7}});
    struct Case {
        Cat category;
        int item; // counted from 1
        bool unlocked;
    };
    // An item is open when its number is at most the count. With a count of 1, items 0 and 1 are
    // open and 2 is locked; with 4, item 4 is open and 5 is locked.
    const Case cases[] = {
        {Cat::foo1, 0, true}, {Cat::foo1, 1, true},  {Cat::foo1, 2, false},
        {Cat::foo2, 4, true}, {Cat::foo2, 5, false}, // stored 4 wins over the fresh 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ProgressCategoryName(c.category) + " item " + std::to_string(c.item));
        EXPECT_EQ(progress.IsItemIsUnlocked(c.item, c.category), c.unlocked);
    }
    EXPECT_EQ(progress.GetCurrentItem(Cat::foo1), 1);
    EXPECT_EQ(progress.GetCurrentItem(Cat::foo2), 4);
    // This asks for the count of the last unlocked category. The saves hold no LAST_CAT_UNLOCK, so
    // the answer is 0 and not the count of some first record.
    EXPECT_EQ(progress.GetCurrentItemToUnlock(), 0) << "no last category yet";
    EXPECT_FALSE(progress.isAllItemsAreUnlocked());
    EXPECT_EQ(progress.currentLevel, 7);
    EXPECT_TRUE(TakeWrites().empty()) << "reading the saves writes nothing";
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(ProgressManagerTest, AFreshInstallUnlocksTheFirstRecordFirst) {
    struct Case {
        const char* name;
        std::vector<ProgressItem> records;
        std::vector<int> after; // counts after one unlock
    };
    const Case cases[] = {
        {"first not full", {Record(Cat::foo1, "E", 1, 6), Record(Cat::foo2, "M", 1, 6)}, {2, 1}},
        {"first full", {Record(Cat::foo1, "E", 1, 1), Record(Cat::foo2, "M", 1, 6)}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps the counts and the last category of one case out of the
        // next. The fixture's engine and its write log take no part here.
        platform::Engine fresh;
        fresh.SetConsoleLogging(false);
        ProgressManager& progress = fresh.CreateNode("Progress").AddScript<ProgressManager>();
        progress.progressItems = c.records;
        // With no last category the search begins at the first record itself, not the one after
        // it. E at 1 of 6 goes to 2; E at 1 of 1 is full, so M goes to 2 instead.
        progress.UnlockNextItem();
        std::vector<int> counts;
        for (const ProgressItem& item : progress.progressItems) {
            counts.push_back(item.currentItemUnlock);
        }
        EXPECT_EQ(counts, c.after);
    }
}

// A content update that renames a category leaves every player's last category naming nothing;
// followed literally, no unlock would ever come again.
TEST_F(ProgressManagerTest, AStoredLastCategoryThatNamesNoRecordReadsAsNoneWithOneWarning) {
    ProgressManager& progress =
        Make({Record(Cat::foo1, "UNLOCK_EYES", 1, 6)}, {{"LAST_CAT_UNLOCK", std::string("foo2")}});
    EXPECT_EQ(progress.GetCurrentItemToUnlock(), 0);
    EXPECT_TRUE(TakeWrites().empty()) << "nothing stored is overwritten before an unlock";
    const std::vector<std::string> warned = TakeLines();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("LAST_CAT_UNLOCK \"foo2\" names no category"), std::string::npos)
        << warned[0];
    progress.UnlockNextItem();
    progress.UnlockNextItem();
    EXPECT_EQ(progress.GetCurrentItem(Cat::foo1), 3) << "the rotation starts again";
    EXPECT_EQ(engine.Prefs().GetString("LAST_CAT_UNLOCK"), "foo1");
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Unlock UNLOCK_EYES| Value = 2",
                                                     "Unlock UNLOCK_EYES| Value = 3"}));
}

// Saved values the rules cannot use are read as the nearest ones they can, each said once, and
// the saves keep them until an unlock writes; a count at the largest int is passed over rather
// than stepped past it.
TEST_F(ProgressManagerTest, SavedValuesTheRulesCannotUseReadAsTheNearestUsableOnes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        std::vector<platform::PrefsEntry> stored;
        std::vector<int> loaded;      // eyes, mouths after loading
        std::vector<int> afterUnlock; // after one unlock
        std::size_t warnings;
    };
    const Case cases[] = {
        {"negative count", {{"UNLOCK_EYES", -1}}, {1, 2}, {2, 2}, 1},
        {"smallest int count", {{"UNLOCK_EYES", kMin}}, {1, 2}, {2, 2}, 1},
        {"count of another type", {{"UNLOCK_EYES", std::string("3")}}, {1, 2}, {2, 2}, 1},
        {"count at the largest int", {{"UNLOCK_EYES", kMax}}, {kMax, 2}, {kMax, 3}, 0},
        {"last category of another type", {{"LAST_CAT_UNLOCK", 1}}, {1, 2}, {2, 2}, 1},
        {"last category naming a record",
         {{"LAST_CAT_UNLOCK", std::string("foo1")}},
         {1, 2},
         {1, 3},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine fresh;
        fresh.SetConsoleLogging(false);
        platform::LogCapture captured;
        fresh.GetLogger().AddSink(&captured);
        std::vector<std::string> written;
        fresh.SetPrefs(
            std::make_unique<platform::PrefsStore>(std::make_unique<WriteLog>(c.stored, written)));
        ProgressManager& progress = fresh.CreateNode("Progress").AddScript<ProgressManager>();
        progress.progressItems = {Record(Cat::foo1, "UNLOCK_EYES", 1, 6),
                                  Record(Cat::foo2, "UNLOCK_MOUTHS", 2, 6)};
        const auto counts = [&] {
            return std::vector<int>{progress.GetCurrentItem(Cat::foo1),
                                    progress.GetCurrentItem(Cat::foo2)};
        };
        EXPECT_EQ(counts(), c.loaded);
        EXPECT_TRUE(progress.IsItemIsUnlocked(1, Cat::foo1)) << "the first item is never locked";
        EXPECT_TRUE(written.empty()) << "nothing stored is overwritten before an unlock";
        progress.UnlockNextItem();
        EXPECT_EQ(counts(), c.afterUnlock);
        EXPECT_EQ(captured.Count(platform::LogLevel::Warning), c.warnings);
        EXPECT_EQ(captured.Count(platform::LogLevel::Error), 0u);
    }
}

// A category is full when its count equals the full count, not when it is above it. The stored 5
// of 3 therefore still takes unlocks, and the list as a whole never completes.
TEST_F(ProgressManagerTest, ACountAboveFullIsNeverFullAndKeepsGrowing) {
    ProgressManager& progress =
        Make({Record(Cat::foo1, "UNLOCK_EYES", 1, 3), Record(Cat::foo2, "UNLOCK_MOUTHS", 1, 1)},
             {{"UNLOCK_EYES", 5}});
    // The first call starts at the eyes and gives 6. In the later ones the mouths come next, are
    // passed over at 1 of 1, and the rotation wraps back to the eyes.
    for (const int expected : {6, 7, 8}) {
        progress.UnlockNextItem(); // the mouths are full: every unlock goes to the eyes
        EXPECT_EQ(progress.GetCurrentItem(Cat::foo1), expected);
    }
    EXPECT_EQ(progress.GetCurrentItemToUnlock(), 8);
    EXPECT_FALSE(progress.isAllItemsAreUnlocked());
    for (const std::string& line : TakeLines()) {
        EXPECT_NE(line, "Progress Complete");
    }
}

TEST_F(ProgressManagerTest, CategoriesItDoesNotCountAreLockedWithAWarningExceptUndefined) {
    ProgressManager& progress = Make({Record(Cat::foo1, "UNLOCK_EYES", 1, 6)});
    struct Case {
        Cat category;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {Cat::foo2, {"Catergoy foo2 is not reference in progress manager"}},
        {Cat::undefined, {}},
        {static_cast<Cat>(7), {"Catergoy 7 is not reference in progress manager"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ProgressCategoryName(c.category));
        // Item 0 is open in a counted category, as its number is below the fresh count. A false
        // answer here thus comes from the category having no record, not from the item number.
        EXPECT_FALSE(progress.IsItemIsUnlocked(0, c.category));
        // Taking the lines here also empties them, so the check after GetCurrentItem sees that
        // call's lines alone.
        EXPECT_EQ(TakeLines(), c.lines);
        // 999 is the answer for a category without a record, undefined included. It is no real
        // count, so callers must not treat it as one.
        EXPECT_EQ(progress.GetCurrentItem(c.category), 999);
        EXPECT_TRUE(TakeLines().empty()) << "GetCurrentItem warns of nothing";
    }
    // TakeLines mixes information and warnings without telling them apart, so the level is looked
    // up in the captured log, which keeps its entries after they are taken.
    bool warned = false;
    for (const platform::LogEntry& entry : log.Entries()) {
        warned = warned || entry.level == platform::LogLevel::Warning;
    }
    EXPECT_TRUE(warned) << "the missing category is a warning";
}

TEST_F(ProgressManagerTest, TheHookLoadsEverythingBeforeTheFirstFrame) {
    ProgressManager& progress =
        Make({Record(Cat::foo2, "UNLOCK_MOUTHS", 1, 6)},
             {{"UNLOCK_MOUTHS", 2}, {"LAST_CAT_UNLOCK", std::string("foo2")}});
    EXPECT_FALSE(progress.IsProgressionLoaded());
    EXPECT_EQ(progress.progressItems[0].currentItemUnlock, 0) << "nothing loaded yet";
    // One frame is enough for the hook to run and load the counts, the last category, the flag and
    // the level together.
    engine.Step(0.01);
    EXPECT_TRUE(progress.IsProgressionLoaded());
    EXPECT_EQ(progress.progressItems[0].currentItemUnlock, 2);
    EXPECT_EQ(progress.lastCatUnlock, "foo2");
    EXPECT_EQ(progress.allItemsAreUnlocked, 0);
    EXPECT_EQ(progress.currentLevel, 1) << "\"LEVEL\" reads 1 when absent";
}

TEST_F(ProgressManagerTest, AQuestionBeforeTheHookLoadsTheCountsOnceForAll) {
    ProgressManager& progress =
        Make({Record(Cat::foo1, "UNLOCK_EYES", 1, 6)}, {{"UNLOCK_EYES", 3}});
    EXPECT_TRUE(progress.IsItemIsUnlocked(3, Cat::foo1)) << "asking loads them";
    // The save is changed between the first question and the hook. A second load would bring in 5,
    // so the 3 expected below proves that the hook leaves loaded counts alone.
    engine.Prefs().SetInt("UNLOCK_EYES", 5);
    engine.Step(0.01); // the manager's own hook
    EXPECT_EQ(progress.GetCurrentItem(Cat::foo1), 3) << "loaded once: the hook keeps them";
}

// The key is down over two frames but pressed once, so the count may rise by one, from 1 to 2. A
// check for a held key would give 3.
TEST_F(ProgressManagerTest, TheSpaceKeyGrantsOneUnlock) {
    platform::ScriptedSource input;
    engine.GetInput().AttachSource(&input);
    ProgressManager& progress = Make({Record(Cat::foo1, "UNLOCK_EYES", 1, 6)});
    engine.Step(0.01);
    input.PressKey(platform::Key::Space);
    engine.Step(0.01);
    engine.Step(0.01); // held: no new press
    input.ReleaseKey(platform::Key::Space);
    engine.Step(0.01);
    EXPECT_EQ(progress.GetCurrentItem(Cat::foo1), 2);
    EXPECT_EQ(engine.Prefs().GetInt("UNLOCK_EYES"), 2);
    // The source is a local and is destroyed before the fixture's engine, so it is detached here
    // to leave the engine no pointer to a dead object.
    engine.GetInput().AttachSource(nullptr);
}

// The rotation finds its place by category name, and a name leads to the first record that bears
// it. From foo1 it goes to record 1, then on to record 2, which is full and names foo1 again, so
// it would circle between them and never reach the mouths.
TEST_F(ProgressManagerTest, AListThatRepeatsACategoryStopsInsteadOfTurningForEver) {
    // After the first eyes record comes the second, full; it names the eyes again, whose first
    // record is followed by the same full one.
    ProgressManager& progress =
        Make({Record(Cat::foo2, "UNLOCK_MOUTHS", 1, 6), Record(Cat::foo1, "UNLOCK_EYES", 1, 1),
              Record(Cat::foo1, "UNLOCK_EYES_2", 1, 1)},
             {{"LAST_CAT_UNLOCK", std::string("foo1")}});
    progress.UnlockNextItem();
    EXPECT_EQ(progress.GetCurrentItem(Cat::foo2), 1);
    EXPECT_TRUE(TakeWrites().empty());
    bool error = false;
    // TakeLines leaves errors out, so the captured log is searched directly for the one that ends
    // the search.
    for (const platform::LogEntry& entry : log.Entries()) {
        error = error || entry.level == platform::LogLevel::Error;
    }
    EXPECT_TRUE(error);
}

} // namespace
} // namespace ui::testing
