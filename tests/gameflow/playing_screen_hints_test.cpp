// The playing screen's first-time help: the level number label and the gesture hints (their
// gesture over time, hiding on the first press, the wait for an earlier hint).
#include "gameflow/gesture_hint.h"
#include "gameflow/level_number_label.h"
#include "gameflow/storage_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "view_fixture.h"

#include <cmath>

namespace gameflow::testing {
namespace {

using platform::RectTransform;
using platform::SceneNode;
using platform::Vec2;

class PlayingScreenHintsTest : public ViewFixture {
protected:
    // A hint with its hand, built inactive so that its fields are set before it is enabled.
    GestureHint& MakeHint(platform::Scene& scene, const char* name) {
        SceneNode& root = engine.CreateNode(name, scene);
        root.SetActive(false);
        SceneNode& hand = engine.CreateNode("Hand", scene, &root);
        RectTransform& rect = hand.AddScript<RectTransform>();
        rect.SetSizeDelta({200.0f, 100.0f});
        GestureHint& hint = root.AddScript<GestureHint>();
        hint.m_Hand = &rect;
        hint.m_From = {0.0f, 0.0f};
        hint.m_To = {100.0f, 50.0f};
        hint.m_PressSeconds = 0.2f;
        hint.m_MoveSeconds = 1.0f;
        hint.m_RestSeconds = 0.6f;
        hint.m_PressScale = 0.5f;
        return hint;
    }

    static RectTransform& Hand(GestureHint& hint) { return *hint.m_Hand; }

    // One frame holding a fresh press, then one with it released.
    void Tap() {
        input.PressPointer(10.0f, 10.0f);
        Frames(1);
        input.ReleasePointer();
        Frames(1);
    }
};

TEST_F(PlayingScreenHintsTest, TheLevelLabelCountsTheStoredLevelFromOne) {
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{0, "Level 1"}, {3, "Level 4"}, {25, "Level 26"}};
    for (const auto& c : cases) {
        platform::TextLabel* label = nullptr;
        engine.Prefs().SetInt(StorageManager::kCurrentLevelKey, c.stored);
        Load([&](platform::Engine& e, platform::Scene& s) {
            SceneNode& node = e.CreateNode("LevelNumber", s);
            node.SetActive(false);
            label = &node.AddScript<platform::TextLabel>();
            node.AddScript<LevelNumberLabel>().m_Label = label;
            node.SetActive(true);
        });
        EXPECT_EQ(label->Text(), c.shown) << "stored " << c.stored;
    }
}

TEST_F(PlayingScreenHintsTest, TheLevelLabelRefreshesWhenShownAgain) {
    platform::TextLabel* label = nullptr;
    SceneNode* node = nullptr;
    Load([&](platform::Engine& e, platform::Scene& s) {
        node = &e.CreateNode("LevelNumber", s);
        node->SetActive(false);
        label = &node->AddScript<platform::TextLabel>();
        LevelNumberLabel& number = node->AddScript<LevelNumberLabel>();
        number.m_Label = label;
        number.m_Prefix = "Niveau ";
        node->SetActive(true);
    });
    EXPECT_EQ(label->Text(), "Niveau 1");
    node->SetActive(false);
    StorageManager::Instance()->SetCurrentLevel(7);
    node->SetActive(true);
    EXPECT_EQ(label->Text(), "Niveau 8");
}

TEST_F(PlayingScreenHintsTest, TheHandPressesMovesReleasesAndRestsThenStartsOver) {
    GestureHint* hint = nullptr;
    Load([&](platform::Engine&, platform::Scene& s) {
        hint = &MakeHint(s, "Hint");
        hint->Node().SetActive(true);
    });
    ASSERT_TRUE(hint->Showing());
    EXPECT_TRUE(Hand(*hint).Node().ActiveSelf());
    EXPECT_FLOAT_EQ(hint->CycleSeconds(), 2.0f);

    // Times within the first pass (press 0-0.2, move 0.2-1.2, release 1.2-1.4, rest 1.4-2.0),
    // then the same point of the second pass.
    const struct {
        double at;
        Vec2 position;
        Vec2 size;
    } poses[] = {
        {0.1, {0.0f, 0.0f}, {150.0f, 75.0f}},     // half pressed, where it starts
        {0.7, {50.0f, 25.0f}, {100.0f, 50.0f}},   // pressed, half way
        {1.3, {100.0f, 50.0f}, {150.0f, 75.0f}},  // half released, arrived
        {1.7, {100.0f, 50.0f}, {200.0f, 100.0f}}, // resting
        {2.7, {50.0f, 25.0f}, {100.0f, 50.0f}},   // the next pass, half way again
    };
    double now = 0.0;
    for (const auto& pose : poses) {
        Seconds(pose.at - now);
        now = pose.at;
        const RectTransform& hand = Hand(*hint);
        EXPECT_NEAR(hand.AnchoredPosition().x, pose.position.x, 0.5f) << "at " << pose.at;
        EXPECT_NEAR(hand.AnchoredPosition().y, pose.position.y, 0.5f) << "at " << pose.at;
        EXPECT_NEAR(hand.SizeDelta().x, pose.size.x, 0.5f) << "at " << pose.at;
        EXPECT_NEAR(hand.SizeDelta().y, pose.size.y, 0.5f) << "at " << pose.at;
    }
}

TEST_F(PlayingScreenHintsTest, TheFirstPressHidesTheHintUntilItIsEnabledAgain) {
    GestureHint* hint = nullptr;
    Load([&](platform::Engine&, platform::Scene& s) {
        hint = &MakeHint(s, "Hint");
        hint->Node().SetActive(true);
    });
    Seconds(0.7);
    Tap();
    EXPECT_TRUE(hint->Done());
    EXPECT_FALSE(hint->Showing());
    EXPECT_FALSE(Hand(*hint).Node().ActiveSelf());
    Seconds(3.0);
    EXPECT_FALSE(Hand(*hint).Node().ActiveSelf()) << "a done hint stays hidden";

    // Shown again (a step shown anew): the gesture starts over at full size.
    hint->Node().SetActive(false);
    hint->Node().SetActive(true);
    EXPECT_TRUE(hint->Showing());
    EXPECT_TRUE(Hand(*hint).Node().ActiveSelf());
    EXPECT_FLOAT_EQ(Hand(*hint).AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Hand(*hint).SizeDelta().x, 200.0f) << "the authored size, not a pressed one";
}

TEST_F(PlayingScreenHintsTest, AWaitingHintStartsAfterTheOtherAndIgnoresThePressThatEndedIt) {
    GestureHint* first = nullptr;
    GestureHint* second = nullptr;
    Load([&](platform::Engine&, platform::Scene& s) {
        // The waiting hint first in scene order: it must not see the other end in the same frame
        // and take that press for its own.
        second = &MakeHint(s, "Second");
        first = &MakeHint(s, "First");
        second->m_WaitFor = first;
        second->Node().SetActive(true);
        first->Node().SetActive(true);
    });
    Seconds(1.0);
    EXPECT_TRUE(first->Showing());
    EXPECT_FALSE(second->Showing());
    EXPECT_FALSE(Hand(*second).Node().ActiveSelf());

    Tap();
    EXPECT_TRUE(first->Done());
    EXPECT_TRUE(second->Showing()) << "the press that ended the first belongs to the first";
    EXPECT_TRUE(Hand(*second).Node().ActiveSelf());

    Seconds(0.5);
    Tap();
    EXPECT_TRUE(second->Done());
    EXPECT_FALSE(Hand(*second).Node().ActiveSelf());
}

} // namespace
} // namespace gameflow::testing
