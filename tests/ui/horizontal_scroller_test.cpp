// The item row in the game scene, clicked through the UI event system: which items the unlock
// progression locks (whichever before-first-frame hook runs first), what a click on a locked or an
// unlocked item does to the looks and the event, what a selection changes in the game's materials
// in each step, and the auto-selection before the first frame.
#include "row_fixture.h"

#include <string>
#include <vector>

namespace ui::testing {
namespace {

using Cat = ProgressCategories;
using enum Look;

struct LockCase {
    const char* name;
    bool useProgressSystem;
    Cat category;
    int storedEyes; // -1: nothing stored (fresh install)
    // Whether the progression is added before the row, which decides whose before-first-frame hook
    // runs first.
    bool progressFirst;
    // The expected look of each of the four items; the test also derives from it which items must
    // be locked.
    std::vector<Look> looks;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class RowLocks : public RowFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RowLocks, LockedItemsShowTheLockAndCannotBeUsed) {
    const LockCase& c = GetParam();
    // Stored before the scene and the progression are built, so the count is already there when it
    // is read. With -1 the key stays absent, which is not the same as a stored zero.
    if (c.storedEyes >= 0) {
        engine.Prefs().SetInt("UNLOCK_EYES", c.storedEyes);
    }
    LoadGame();
    if (c.progressFirst) {
        AddProgress();
    }
    HorizontalScroller& row = AddRow({4, c.useProgressSystem, c.category});
    if (!c.progressFirst) {
        AddProgress();
    }
    Frames(1);
    ASSERT_EQ(Errors(), "");
    EXPECT_EQ(Looks(row), c.looks);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const ScrollItem& item = *row.items[static_cast<std::size_t>(i)];
        const bool locked = c.looks[static_cast<std::size_t>(i)] == Locked;
        EXPECT_EQ(item.itemIndex, i);
        EXPECT_EQ(item.interactable, !locked);
        EXPECT_EQ(item.lockIllu->ActiveSelf(), locked);
        EXPECT_FALSE(item.m_bIsSelected);
        EXPECT_EQ(item.imageFill->FillAmount(), 1.0f) << "full until first (un)selected";
    }
}

// The two CountTwo cases differ only in build order and must give the same looks. With nothing
// stored, just item 0 is open. With the progression off the stored 2 has no effect, and an
// undefined category locks all four items despite it.
INSTANTIATE_TEST_SUITE_P(
    Progression, RowLocks,
    ::testing::Values(
        LockCase{"CountTwoProgressionFirst",
                 true,
                 Cat::foo1,
                 2,
                 true,
                 {Unselected, Unselected, Locked, Locked}},
        LockCase{"CountTwoRowFirst",
                 true,
                 Cat::foo1,
                 2,
                 false,
                 {Unselected, Unselected, Locked, Locked}},
        LockCase{"FreshInstallRowFirst",
                 true,
                 Cat::foo1,
                 -1,
                 false,
                 {Unselected, Locked, Locked, Locked}},
        LockCase{"ProgressionOff",
                 false,
                 Cat::foo1,
                 2,
                 false,
                 {Unselected, Unselected, Unselected, Unselected}},
        LockCase{
            "UndefinedCategory", true, Cat::undefined, 2, false, {Locked, Locked, Locked, Locked}}),
    [](const ::testing::TestParamInfo<LockCase>& tested) {
        // The name becomes part of the test's name, so it must be unique and free of spaces and
        // punctuation.
        return std::string(tested.param.name);
    });

class RowClicks : public RowFixture {};

TEST_F(RowClicks, LockedItemsIgnoreTapsAndRaiseNothing) {
    // Two unlocked eyes leave items 0 and 1 open and items 2 and 3 locked.
    engine.Prefs().SetInt("UNLOCK_EYES", 2);
    LoadGame();
    HorizontalScroller& row = AddRow({4, true, Cat::foo1});
    AddProgress();
    Selections seen;
    row.OnItemIsSelected.Add<&Selections::OnSelected>(&seen);
    Frames(1);
    TapItem(2);
    TapItem(3);
    EXPECT_TRUE(seen.indices.empty());
    EXPECT_FALSE(row.m_currentItemSelected);
    EXPECT_EQ(Looks(row), (std::vector<Look>{Unselected, Unselected, Locked, Locked}));
    // A fill still at 1 shows that the item was neither selected nor unselected, since either
    // would have changed it.
    EXPECT_EQ(row.items[2]->imageFill->FillAmount(), 1.0f);
    // Shows that taps do reach the row, so the silence after the first two comes from the locks
    // and not from taps that missed.
    TapItem(1);
    EXPECT_EQ(seen.indices, std::vector<int>{1}) << "an unlocked neighbour still answers";
    EXPECT_EQ(Errors(), "");
}

TEST_F(RowClicks, ATapOnAnotherItemMovesTheSelection) {
    LoadGame();
    HorizontalScroller& row = AddRow({3});
    // The game manager reads its colour through this selector, so SelectedColor() below follows
    // the row's selection.
    Game().ColorSelector = &row;
    Selections seen;
    row.OnItemIsSelected.Add<&Selections::OnSelected>(&seen);
    Frames(1);

    // The taps run in sequence on one row, so each entry gives the state built up so far: events
    // lists all announcements since the start, not just the latest.
    struct Tap {
        int item;
        std::vector<int> events;
        std::vector<Look> looks;
        std::vector<float> fills;
    };
    const Tap taps[] = {
        {0, {0}, {Selected, Unselected, Unselected}, {0.0f, 1.0f, 1.0f}},
        // The previous item is unselected, and its fill is not refilled.
        {1, {0, 1}, {Unselected, Selected, Unselected}, {0.0f, 0.0f, 1.0f}},
        // The selected item again: unselected and selected, and announced again.
        {1, {0, 1, 1}, {Unselected, Selected, Unselected}, {0.0f, 0.0f, 1.0f}},
    };
    int n = 0;
    // After the first tap the fills are 0, 1, 1 and after the second 0, 0, 1. Item 0 stays at 0
    // although it is no longer selected, and item 2, never tapped, stays at 1.
    for (const Tap& tap : taps) {
        SCOPED_TRACE("tap " + std::to_string(++n) + " on item " + std::to_string(tap.item));
        TapItem(tap.item);
        EXPECT_EQ(seen.indices, tap.events);
        EXPECT_EQ(Looks(row), tap.looks);
        std::vector<float> fills;
        for (const auto& item : row.items) {
            fills.push_back(item->imageFill->FillAmount());
        }
        EXPECT_EQ(fills, tap.fills);
        EXPECT_EQ(row.m_currentItemSelected, row.items[static_cast<std::size_t>(tap.item)]);
        EXPECT_EQ(Game().SelectedColor(), tap.item) << "what the game manager reads";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(RowClicks, ASelectionChangesTheMaterialsOfItsStep) {
    LoadGame();
    HorizontalScroller& row = AddRow({4});
    Selections seen;
    row.OnItemIsSelected.Add<&Selections::OnSelected>(&seen);
    Frames(1);
    // This colour and the texture below are markers: finding them again after a tap means the
    // selection left that material alone.
    const platform::Rgba untouched{0.9f, 0.9f, 0.9f, 1.0f};
    platform::Texture2D& before = engine.Assets().Create<platform::Texture2D>(1, 1);

    struct Case {
        int step;
        int item;
        bool recoloured;
        bool retextured;
    };
    // Step 0 recolours step1 and step2 together, step 3 changes the texture of step4, and steps 1
    // and 2 change none of the three materials.
    const Case cases[] = {
        {0, 2, true, false}, {1, 1, false, false}, {2, 3, false, false}, {3, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // The markers go back on before each case, or a change made in an earlier step would be
        // mistaken for one made in this step.
        step1->SetMainColor(untouched);
        step2->SetMainColor(untouched);
        step4->SetMainTexture(&before);
        seen.indices.clear();
        // The step is set before the tap because it decides which materials the selection applies
        // to.
        Game().UpdateStep(c.step);
        TapItem(c.item);

        const auto k = static_cast<std::size_t>(c.item);
        const platform::Rgba colour = c.recoloured ? row.m_Color[k] : untouched;
        EXPECT_EQ(step1->MainColor(), colour);
        EXPECT_EQ(step2->MainColor(), colour);
        const platform::Texture* texture =
            c.retextured ? row.m_Textures[k].Get() : static_cast<platform::Texture*>(&before);
        EXPECT_EQ(step4->MainTexture().Get(), texture);
        EXPECT_EQ(seen.indices, std::vector<int>{c.item}) << "announced in every step";
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(RowClicks, AnItemThatOutlivesItsRowNoLongerCallsIntoIt) {
    LoadGame();
    HorizontalScroller& row = AddRow({2});
    Frames(1);
    ScrollItem& kept = *row.items[0];
    // Moved out of the row's node so that destroying the row does not take the item with it, and
    // kept under the canvas so that it can still be tapped.
    kept.Node().SetParent(canvas);
    // The row is gone before the tap. From here on the reference to it must not be used, which is
    // why the item was fetched earlier.
    engine.DestroyImmediate(row.Node());
    TapItem(0);
    EXPECT_EQ(LookOf(kept), Unselected) << "no row took the click";
    EXPECT_EQ(Errors(), "");
}

// Notes, at the moment of the announcement, whether the row's locks were already decided from
// loaded counts.
struct AutoSelectProbe {
    // Must be set before the event is raised, because the handler reads the looks through it. A
    // ProgressManager must exist by then too.
    const HorizontalScroller* row = nullptr;
    std::vector<int> indices;
    std::vector<Look> looksAtRaise;
    bool countsLoaded = false;
    void OnSelected(int index) {
        indices.push_back(index);
        // Taken inside the handler: after the frame the locks would be settled in any case, and
        // the order could no longer be seen.
        looksAtRaise = Looks(*row);
        countsLoaded = ProgressManager::Instance()->IsProgressionLoaded();
    }
};

class RowAutoSelect : public RowFixture {};

TEST_F(RowAutoSelect, IsAnnouncedOnceBeforeTheFirstFrameAfterTheLocks) {
    // Three unlocked eyes open items 0 to 2, so the auto-selected item 1 is an open one and item 3
    // is locked.
    engine.Prefs().SetInt("UNLOCK_EYES", 3);
    LoadGame();
    Game().UpdateStep(0);
    HorizontalScroller& row = AddRow({4, true, Cat::foo1, true, 1});
    // Built after the row: its hook runs second, yet the row finds the counts loaded.
    AddProgress();
    AutoSelectProbe early;
    early.row = &row;
    row.OnItemIsSelected.Add<&AutoSelectProbe::OnSelected>(&early);
    Frames(1);
    Selections late;
    row.OnItemIsSelected.Add<&Selections::OnSelected>(&late);
    // Further frames give a second announcement the chance to happen; it would show up in both
    // listeners.
    Frames(3);

    EXPECT_EQ(early.indices, std::vector<int>{1});
    EXPECT_TRUE(early.countsLoaded);
    // Item 3 is already locked and item 1 already looks selected when the event is raised, so
    // listeners see the finished row.
    EXPECT_EQ(early.looksAtRaise, (std::vector<Look>{Unselected, Selected, Unselected, Locked}));
    EXPECT_TRUE(late.indices.empty()) << "a listener added later does not hear it";
    EXPECT_EQ(row.m_currentItemSelected, row.items[1]);
    EXPECT_EQ(row.items[1]->imageFill->FillAmount(), 0.0f);
    EXPECT_EQ(step1->MainColor(), row.m_Color[1]) << "applied like a click, in step 0";
    EXPECT_EQ(Errors(), "");
}

TEST_F(RowAutoSelect, ALockedItemCanBeAutoSelectedAndKeepsItsLock) {
    // Nothing is stored, so only item 0 is open and the auto-selected item 2 is a locked one.
    LoadGame();
    HorizontalScroller& row = AddRow({3, true, Cat::foo1, true, 2});
    AddProgress();
    Frames(1);
    // Item 2 reads as Selected rather than Locked here, so its lock and its refusal of taps are
    // checked separately below.
    EXPECT_EQ(Looks(row), (std::vector<Look>{Unselected, Locked, Selected}));
    EXPECT_TRUE(row.items[2]->lockIllu->ActiveSelf());
    EXPECT_FALSE(row.items[2]->interactable);
    EXPECT_EQ(row.SelectedItemIndex(), 2);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace ui::testing
