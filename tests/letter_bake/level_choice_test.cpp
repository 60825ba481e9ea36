// The choice rule over the game's own catalogue: every level of the alphabet asks only for eyes
// and mouths unlocked by the time it is played, and the levels differ from each other; the
// unlock count follows the catalogue's rotation, skipping full rows.
#include "letter_bake/level_choice.h"
#include "tests/letter_bake/baker_fixture.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tuft::tools::testing {
namespace {

// The catalogue is read on the first call and then shared by the tests in this file. It is const,
// so a test that needs other contents has to change a copy.
const ItemCatalogue& Catalogue() {
    static const ItemCatalogue catalogue =
        ReadItemCatalogue(std::filesystem::path(TUFT_SOURCE_DIR) / "content/items/catalogue.json");
    return catalogue;
}

class LevelChoiceRule : public ::testing::TestWithParam<int> {};

TEST_P(LevelChoiceRule, AsksOnlyForItemsUnlockedByThen) {
    // The level doubles as the number of completions before it: level 0 is played after none.
    const int level = GetParam();
    // Rotation foo1 (eyes), foo2 (mouths), one item of each at the start, six in each row.
    const int eyes = std::min(6, 1 + (level + 1) / 2);
    const int mouths = std::min(6, 1 + level / 2);
    EXPECT_EQ(Catalogue().UnlockedAfter("eyes", level), eyes);
    EXPECT_EQ(Catalogue().UnlockedAfter("mouths", level), mouths);

    const LevelChoice choice = ChooseForLevel(Catalogue(), level);
    EXPECT_GE(choice.colour, 0);
    EXPECT_LT(choice.colour, 8);
    EXPECT_GE(choice.eye, 0);
    // The choice is a zero-based index and the unlocked number is a count, hence strictly less.
    EXPECT_LT(choice.eye, eyes);
    EXPECT_GE(choice.mouth, 0);
    EXPECT_LT(choice.mouth, mouths);
}

INSTANTIATE_TEST_SUITE_P(EveryLetter, LevelChoiceRule, ::testing::Range(0, 26),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

TEST(LevelChoiceTest, LevelsDifferFromEachOtherAndFromTheNewestItem) {
    std::vector<LevelChoice> choices;
    for (int level = 0; level < 26; ++level) {
        choices.push_back(ChooseForLevel(Catalogue(), level));
    }
    // Only one item of each kind is unlocked at level 0, so index 0 is the only valid answer.
    EXPECT_EQ(choices[0].eye, 0);
    EXPECT_EQ(choices[0].mouth, 0);
    std::set<int> colours;
    std::set<int> eyes;
    std::set<int> mouths;
    int newestEyes = 0;
    int firstEyes = 0;
    for (int level = 0; level < 26; ++level) {
        const LevelChoice& c = choices[static_cast<std::size_t>(level)];
        colours.insert(c.colour);
        eyes.insert(c.eye);
        mouths.insert(c.mouth);
        // Only the colour must change between neighbouring levels; eyes and mouths may repeat.
        if (level > 0) {
            EXPECT_NE(c.colour, choices[static_cast<std::size_t>(level - 1)].colour)
                << "level " << level;
        }
        // By level 4 three eyes are unlocked (1 + 5 / 2), so the first and the newest are
        // different items. Levels 4 to 25 make 22, and a limit below 18 means at least five of
        // them must choose otherwise.
        if (level >= 4) {
            newestEyes += c.eye == Catalogue().UnlockedAfter("eyes", level) - 1 ? 1 : 0;
            firstEyes += c.eye == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(colours.size(), 8u) << "every colour is asked for";
    EXPECT_EQ(eyes.size(), 6u);
    EXPECT_EQ(mouths.size(), 6u);
    EXPECT_LT(newestEyes, 18) << "not always the last unlocked eyes";
    EXPECT_LT(firstEyes, 18) << "not always the first eyes";
    EXPECT_THROW(ChooseForLevel(Catalogue(), -1), std::invalid_argument);
}

TEST(LevelChoiceTest, ChoicesAreTheSameEveryTime) {
    // Level 60 lies beyond the alphabet and must still give a repeatable choice.
    for (const int level : {0, 9, 25, 60}) {
        const LevelChoice a = ChooseForLevel(Catalogue(), level);
        const LevelChoice b = ChooseForLevel(Catalogue(), level);
        EXPECT_EQ(std::tie(a.colour, a.eye, a.mouth), std::tie(b.colour, b.eye, b.mouth));
    }
}

TEST(UnlockedAfterTest, RotationSkipsFullRowsAndStopsWhenAllAreFull) {
    // A copy, so the shortened row and the changed start count do not reach the other tests.
    ItemCatalogue catalogue = Catalogue();
    catalogue.eyes.resize(2);
    catalogue.unlockOrder[1].freshCount = 3; // mouths start with three of six
    const struct {
        int completions;
        int eyes;
        int mouths;
    } cases[] = {{0, 1, 3}, {1, 2, 3}, {2, 2, 4}, {3, 2, 5}, {4, 2, 6}, {5, 2, 6}, {40, 2, 6}};
    // With two eyes in the row, completion 1 fills it. Completion 2 gives the fourth mouth,
    // completion 3 would be the eyes' turn but passes to the mouths for a fifth, and completion 4
    // gives the sixth. After that nothing changes, however many completions follow.
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.UnlockedAfter("eyes", c.completions), c.eyes) << c.completions;
        EXPECT_EQ(catalogue.UnlockedAfter("mouths", c.completions), c.mouths) << c.completions;
    }
    EXPECT_THROW(catalogue.UnlockedAfter("hats", 0), std::invalid_argument);
    EXPECT_THROW(catalogue.UnlockedAfter("eyes", -1), std::invalid_argument);
}

} // namespace
} // namespace tuft::tools::testing
