// The replayed rotation: what is unlocked at each level for known record sets, where an item is
// first unlocked, and that it grants exactly what the progress manager grants, unlock by unlock.
#include "progress_fixture.h"
#include "ui/unlock_schedule.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui::testing {
namespace {

using Cat = ProgressCategories;

// Compares the schedule with counts worked out by hand, with a closed formula and with a live
// ProgressManager. Level 0 is the fresh state and each later level adds one unlock, so level L
// shows the state after L unlocks. The rotation gives each unlock to the next record that is not
// full, in list order. CountsOf flattens a schedule into one number per level, so a whole case can
// be compared at once.
ProgressItem Record(Cat category, const char* key, int fresh, int full) {
    return ProgressItem{category, key, {fresh, full}};
}

// The contract of the game's catalogue: six eyes and six mouths, one of each unlocked fresh.
std::vector<ProgressItem> Catalogue() {
    return {Record(Cat::foo1, "UNLOCK_EYES", 1, 6), Record(Cat::foo2, "UNLOCK_MOUTHS", 1, 6)};
}

std::vector<int> CountsOf(const UnlockSchedule& schedule, Cat category) {
    std::vector<int> counts;
    for (int level = 0; level < schedule.Levels(); ++level) {
        // A missing record becomes -1, which no real count can be, so the tables can tell it from
        // a count of zero.
        counts.push_back(schedule.CountAt(level, category).value_or(-1));
    }
    return counts;
}

TEST(UnlockSchedule, CountsLevelByLevel) {
    struct Case {
        const char* name;
        std::vector<ProgressItem> records;
        int levels;
        Cat category;
        std::vector<int> counts; // -1: no record counts it
    };
    // B is full from the start and is passed over. Level 1 gives A its second item, level 2 gives
    // C its second, level 3 gives A its third, and then all are full and the counts stop.
    const std::vector<ProgressItem> example{Record(Cat::foo1, "A", 1, 3),
                                            Record(Cat::foo2, "B", 1, 1),
                                            Record(Cat::undefined, "C", 1, 2)};
    // A record counts as full only when its count equals the full count. E starts at 5 of 3, never
    // meets 3 and so takes an unlock at each level: 5, 6, 7, 8.
    const Case cases[] = {
        {"rotation: A", example, 6, Cat::foo1, {1, 2, 2, 3, 3, 3}},
        {"rotation: B, full from the start", example, 6, Cat::foo2, {1, 1, 1, 1, 1, 1}},
        {"rotation: C", example, 6, Cat::undefined, {1, 1, 2, 2, 2, 2}},
        {"above full keeps growing",
         {Record(Cat::foo1, "E", 5, 3), Record(Cat::foo2, "M", 1, 1)},
         4,
         Cat::foo1,
         {5, 6, 7, 8}},
        {"fresh counts other than 1", {Record(Cat::foo1, "E", 3, 4)}, 4, Cat::foo1, {3, 4, 4, 4}},
        {"a category without a record", Catalogue(), 3, Cat::undefined, {-1, -1, -1}},
        {"no records", {}, 2, Cat::foo1, {-1, -1}},
        {"no levels", Catalogue(), 0, Cat::foo1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnlockSchedule schedule(c.records, c.levels);
        EXPECT_EQ(CountsOf(schedule, c.category), c.counts);
    }
}

TEST(UnlockSchedule, TheCataloguesEyesAndMouthsAlternate) {
    const UnlockSchedule schedule(Catalogue(), 16);
    for (int level = 0; level < 16; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Eyes take the odd levels and mouths the even ones. At level 7 there are 1 + 8 / 2 = 5
        // eyes and 1 + 7 / 2 = 4 mouths. Eyes are full at level 9, mouths at level 10.
        EXPECT_EQ(schedule.CountAt(level, Cat::foo1), std::min(6, 1 + (level + 1) / 2));
        EXPECT_EQ(schedule.CountAt(level, Cat::foo2), std::min(6, 1 + level / 2));
    }
}

TEST(UnlockSchedule, TheFirstLevelThatUnlocksAnItem) {
    // Twenty levels run well past the last unlock at level 10, so an empty result means the item
    // never unlocks, not that the schedule was too short.
    const UnlockSchedule schedule(Catalogue(), 20);
    struct Case {
        Cat category;
        // Item i is unlocked once the count exceeds i. Eye 4 needs five eyes, which are first
        // reached at level 7.
        int item; // counted from 0
        std::optional<int> level;
    };
    const Case cases[] = {
        {Cat::foo1, 0, 0},
        {Cat::foo1, 1, 1},
        {Cat::foo2, 1, 2},
        {Cat::foo1, 4, 7},
        {Cat::foo2, 4, 8},
        {Cat::foo2, 5, 10},
        {Cat::foo1, 6, std::nullopt},      // beyond the six eyes
        {Cat::undefined, 0, std::nullopt}, // no record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ProgressCategoryName(c.category) + " item " + std::to_string(c.item));
        EXPECT_EQ(schedule.FirstLevelUnlocking(c.category, c.item), c.level);
        if (c.level) {
            EXPECT_TRUE(schedule.IsUnlockedAt(*c.level, c.category, c.item));
            // Locked one level earlier proves that the level is the first one. Level 0 has none
            // before it.
            if (*c.level > 0) {
                EXPECT_FALSE(schedule.IsUnlockedAt(*c.level - 1, c.category, c.item));
            }
        }
    }
    // The schedule covers levels 0 to 19. Level 20 answers false, even for an item that is
    // unlocked from the start.
    EXPECT_FALSE(schedule.IsUnlockedAt(20, Cat::foo1, 0)) << "outside the schedule";
}

class UnlockScheduleAgainstTheManager : public ProgressFixture {};

TEST_F(UnlockScheduleAgainstTheManager, EveryUnlockMatches) {
    struct Case {
        const char* name;
        std::vector<ProgressItem> records;
    };
    const Case cases[] = {
        {"catalogue", Catalogue()},
        {"full in the middle",
         {Record(Cat::foo1, "A", 1, 3), Record(Cat::foo2, "B", 1, 1),
          Record(Cat::undefined, "C", 1, 2)}},
        {"full first", {Record(Cat::foo1, "A", 2, 2), Record(Cat::foo2, "B", 1, 4)}},
        {"above full", {Record(Cat::foo1, "A", 5, 3), Record(Cat::foo2, "B", 1, 2)}},
        {"one record", {Record(Cat::foo2, "B", 1, 3)}},
    };
    // Fourteen levels mean 13 unlocks. The catalogue is full after 10, so the manager is also
    // compared when nothing is left to grant.
    constexpr int kLevels = 14;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnlockSchedule schedule(c.records, kLevels);
        // A new engine for each case: the keys A and B recur with different counts, and each
        // manager has to start from its own fresh ones.
        platform::Engine game;
        game.SetConsoleLogging(false);
        ProgressManager& progress = game.CreateNode("Progress").AddScript<ProgressManager>();
        progress.progressItems = c.records;
        for (int level = 0; level < kLevels; ++level) {
            // Level 0 is compared before any unlock; after that one unlock per level keeps both
            // sides in step.
            if (level > 0) {
                progress.UnlockNextItem();
            }
            for (const ProgressItem& record : c.records) {
                EXPECT_EQ(schedule.CountAt(level, record.category),
                          progress.GetCurrentItem(record.category))
                    << ProgressCategoryName(record.category) << " at level " << level;
            }
        }
    }
}

} // namespace
} // namespace ui::testing
