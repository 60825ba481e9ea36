// ObjectSpawner: what enabling shows, where a release drops a piece and where it does not, the
// release frame's several physics steps, picking, and the end of the step for a right and a wrong
// choice. The pointer is driven through scripted input; the pieces row's selection is raised as
// the row raises it when an item is clicked.
#include "platform/math/math_print.h"
#include "tests/crafting/decoration_fixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace crafting::testing {
namespace {

using platform::Vec3;

void ExpectAt(const platform::SceneNode& node, Vec3 expected) {
    EXPECT_NEAR((node.Position() - expected).Magnitude(), 0.0f, 1e-4f)
        << node.Name() << " at " << ::testing::PrintToString(node.Position());
}

// Counts the physics steps of the frames it lives through.
class PhysicsStepCounter : public platform::NodeScript {
    TUFT_SCRIPT(PhysicsStepCounter)
public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

class ObjectSpawnerTest : public DecorationFixture {
protected:
    platform::SceneNode& Piece(int i) { return *spawner->m_Objects[static_cast<std::size_t>(i)]; }
    platform::SceneNode& Effect(int i) {
        return *spawner->m_CorrectPlaceVFX[static_cast<std::size_t>(i)];
    }
    platform::SceneNode& Item(int i) { return pieces->items[static_cast<std::size_t>(i)]->Node(); }
    bool Dropped(int i) { return Effect(i).ActiveSelf() && !Item(i).ActiveSelf(); }
};

TEST_F(ObjectSpawnerTest, EnablingShowsEveryItemPicksNothingAndShowsTheChoice) {
    Load({5, 4, 2});
    Item(1).SetActive(false);
    spawner->m_EyesUIBG[0]->SetActive(true);
    EnterDecorate();

    EXPECT_TRUE(Item(0).ActiveSelf());
    EXPECT_TRUE(Item(1).ActiveSelf());
    EXPECT_EQ(spawner->index, -1);
    EXPECT_EQ(spawner->m_DroppedCount, 0);
    EXPECT_EQ(spawner->SelectedText->Text(), " Eye 4 Mouth 2");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The selected entries are switched on; no other entry is touched.
        EXPECT_EQ(spawner->m_EyesUIBG[static_cast<std::size_t>(i)]->ActiveSelf(), i == 4 || i == 0);
        EXPECT_EQ(spawner->m_MouthUIBG[static_cast<std::size_t>(i)]->ActiveSelf(), i == 2);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(ObjectSpawnerTest, WithNothingPickedTheDragMovesNoPiece) {
    Load();
    EnterDecorate();
    const Vec3 start = Piece(0).Position();
    DragAndRelease(kOnCreature);
    ExpectAt(Piece(0), start);
    EXPECT_EQ(spawner->m_DroppedCount, 0);
    EXPECT_FALSE(spawner->m_HoldingItem);
}

struct DropCase {
    const char* name;
    // The pointer goes down over the creature, then moves here and is released; or, with
    // releaseAtTarget, is released straight here from the creature in one frame.
    Vec3 target;
    bool releaseAtTarget;
    bool drops;
    // Where the piece is after the release.
    Vec3 pieceAt;
    // m_HoldingItem after the release: only a drop or a drag test clears it.
    bool holding = false;
};
void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

class DropCases : public ObjectSpawnerTest, public ::testing::WithParamInterface<DropCase> {};

// A piece that did not drop stays where the drag last placed it, still picked: pressing over the
// creature and releasing there drops it.
TEST_P(DropCases, AReleaseDropsOnlyOverTheCreatureAwayFromUi) {
    const DropCase& c = GetParam();
    Load();
    EnterDecorate();
    Pick(0);
    PressAt(kOnCreature);
    EXPECT_TRUE(spawner->m_HoldingItem);
    if (c.releaseAtTarget) {
        const platform::ScreenPoint p = ScreenOf(c.target);
        input.ReleasePointer(p.x, p.y);
        Frame();
    } else {
        MoveTo(c.target);
        Release();
    }

    ExpectAt(Piece(0), c.pieceAt);
    EXPECT_EQ(Dropped(0), c.drops);
    EXPECT_EQ(spawner->m_DroppedCount, c.drops ? 1 : 0);
    EXPECT_EQ(spawner->newSelected, !c.drops);
    EXPECT_EQ(spawner->m_HoldingItem, c.holding);
    EXPECT_EQ(spawner->index, 0) << "a drop keeps the index";
    EXPECT_EQ(Errors(), "");

    if (!c.drops) {
        DragAndRelease(kOtherOnCreature);
        ExpectAt(Piece(0), OnTop(kOtherOnCreature));
        EXPECT_TRUE(Dropped(0));
        EXPECT_EQ(spawner->m_DroppedCount, 1);
    }
    EXPECT_FALSE(Dropped(1));
    EXPECT_EQ(Game().Step, kDecorateStep);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, DropCases,
    ::testing::Values(
        DropCase{"OverTheCreature", kOtherOnCreature, false, true, OnTop(kOtherOnCreature)},
        DropCase{"OverUiOnTheCreature", kUiOverCreature, false, false, OnTop(kUiOverCreature)},
        DropCase{"MovedAlongTheCreatureInTheReleaseFrame", kOtherOnCreature, true, true,
                 OnTop(kOtherOnCreature)},
        DropCase{"MovedOntoUiInTheReleaseFrame", kUiOverCreature, true, false, OnTop(kOnCreature),
                 true},
        DropCase{"OverAnUntaggedCollider", kOnTable, false, false, OnTop(kOnTable)},
        DropCase{"RightAfterAMiss", kOnNothing, false, false, OnTop(kOnCreature)},
        DropCase{"OverAPlayerOutsideTheLayerMask", kOnOtherLayer, false, false,
                 OnTop(kOnCreature)}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

TEST_F(ObjectSpawnerTest, SeveralPhysicsStepsInTheReleaseFrameDropOnce) {
    Load();
    auto& counter = engine.CreateNode("Counter").AddScript<PhysicsStepCounter>();
    EnterDecorate();
    for (int piece = 0; piece < 2; ++piece) {
        SCOPED_TRACE(piece);
        Pick(piece);
        PressAt(kOnCreature);
        counter.steps = 0;
        Release(0.1);
        ASSERT_GE(counter.steps, 2);
        EXPECT_TRUE(Dropped(piece));
        EXPECT_EQ(spawner->m_DroppedCount, piece + 1);
    }
    // The last drop asked for one delayed advance only.
    Frames(150);
    EXPECT_EQ(Game().Step, kDecorateStep + 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ObjectSpawnerTest, AReleaseInAFrameWithoutAPhysicsStepDropsAtTheNextStepOnce) {
    Load();
    auto& counter = engine.CreateNode("Counter").AddScript<PhysicsStepCounter>();
    EnterDecorate();
    Pick(0);
    PressAt(kOnCreature);
    MoveTo(kOnCreature);
    counter.steps = 0;
    Release(0.001); // too short a frame for a physics step
    ASSERT_EQ(counter.steps, 0);
    EXPECT_FALSE(Dropped(0));
    Frame();
    EXPECT_TRUE(Dropped(0));
    EXPECT_EQ(spawner->m_DroppedCount, 1);
    Frames(3);
    EXPECT_EQ(spawner->m_DroppedCount, 1) << "kept once, handled once";
    EXPECT_EQ(Errors(), "");
}

// The finger moves and lifts in one frame too short for a physics step: the piece lands under
// the finger, not where the last step carried it.
TEST_F(ObjectSpawnerTest, AReleaseInAFrameWithoutAPhysicsStepDropsWhereTheFingerLetGo) {
    Load();
    auto& counter = engine.CreateNode("Counter").AddScript<PhysicsStepCounter>();
    EnterDecorate();
    Pick(0);
    PressAt(kOnCreature);
    counter.steps = 0;
    const platform::ScreenPoint p = ScreenOf(kOtherOnCreature);
    input.ReleasePointer(p.x, p.y);
    Frame(0.001); // too short a frame for a physics step
    ASSERT_EQ(counter.steps, 0);
    Frame();
    ExpectAt(Piece(0), OnTop(kOtherOnCreature));
    EXPECT_TRUE(Dropped(0));
    EXPECT_EQ(spawner->m_DroppedCount, 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ObjectSpawnerTest, PickingAnotherPieceReplacesTheIndexAndLeavesTheFirstWhereItWas) {
    Load();
    EnterDecorate();
    Pick(0);
    PressAt(kOnCreature);
    Pick(1);
    EXPECT_EQ(spawner->index, 1);
    EXPECT_TRUE(spawner->newSelected);
    MoveTo(kOtherOnCreature);
    Release();

    ExpectAt(Piece(0), OnTop(kOnCreature));
    ExpectAt(Piece(1), OnTop(kOtherOnCreature));
    EXPECT_FALSE(Dropped(0));
    EXPECT_TRUE(Item(0).ActiveSelf()) << "the first piece can still be picked";
    EXPECT_TRUE(Dropped(1));
    EXPECT_EQ(spawner->m_DroppedCount, 1);
}

struct EndCase {
    const char* name;
    Choice chosen;
    bool wins;
};
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndCases : public ObjectSpawnerTest, public ::testing::WithParamInterface<EndCase> {};

// The step advances 2 s after the last drop whatever the choice; only a right one shows Winning.
TEST_P(EndCases, EveryPieceDroppedHidesTheRowAndAdvancesTwoSecondsLater) {
    const EndCase& c = GetParam();
    Load(c.chosen);
    EnterDecorate();
    Pick(1);
    DragAndRelease(kOnCreature);
    EXPECT_TRUE(pieces->Node().ActiveSelf()) << "one piece is left";
    Pick(0);
    DragAndRelease(kOtherOnCreature);

    EXPECT_FALSE(pieces->Node().ActiveSelf());
    EXPECT_EQ(spawner->Winning->ActiveSelf(), c.wins);
    EXPECT_TRUE(stepEffect->IsEmitting()) << "the step effect plays at the last drop";
    Frames(95); // 1.9 s
    EXPECT_EQ(Game().Step, kDecorateStep);
    Frames(10); // 2.1 s
    EXPECT_EQ(Game().Step, kDecorateStep + 1);
    EXPECT_TRUE(Game().IsLevelCompleted());
    EXPECT_EQ(spawner->Winning->ActiveSelf(), c.wins);
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Choices, EndCases,
                         ::testing::Values(EndCase{"Right", {2, 1, 3}, true},
                                           EndCase{"WrongColor", {0, 1, 3}, false},
                                           EndCase{"WrongEye", {2, 0, 3}, false},
                                           EndCase{"WrongMouth", {2, 1, 5}, false}),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ObjectSpawnerTest, EnablingAgainResetsTheCountAndItemsButNotThePieces) {
    Load();
    EnterDecorate();
    Pick(0);
    DragAndRelease(kOnCreature);
    ASSERT_TRUE(Dropped(0));

    spawner->Node().SetActive(false);
    spawner->Node().SetActive(true);
    EXPECT_EQ(spawner->m_DroppedCount, 0);
    EXPECT_TRUE(Item(0).ActiveSelf());
    EXPECT_EQ(spawner->index, -1);
    ExpectAt(Piece(0), OnTop(kOnCreature));

    // Listening twice picks the same piece twice, which changes nothing.
    Pick(1);
    EXPECT_EQ(spawner->index, 1);
    DragAndRelease(kOtherOnCreature);
    EXPECT_EQ(spawner->m_DroppedCount, 1);
}

TEST_F(ObjectSpawnerTest, ADestroyedSpawnerLeavesThePiecesRow) {
    Load();
    EnterDecorate();
    spawner->Node().SetActive(false);
    spawner->Node().SetActive(true);
    const std::size_t before = pieces->OnItemIsSelected.Count();
    ASSERT_GE(before, 2u);
    engine.Destroy(spawner->Node());
    Frame();
    EXPECT_EQ(pieces->OnItemIsSelected.Count(), before - 2);
    Pick(0); // would reach a freed script if the handler had stayed
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace crafting::testing
