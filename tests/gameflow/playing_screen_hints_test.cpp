// The playing screen's first-time help: the level number label and the gesture hints (their
// gesture over time, hiding on the first press, the wait for an earlier hint, the hand on a path's
// points, the line of text, the first levels and the hand's return after a while untouched).
#include "gameflow/gesture_hint.h"
#include "gameflow/hint_path.h"
#include "gameflow/level_number_label.h"
#include "gameflow/storage_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "view_fixture.h"

#include <cmath>
#include <optional>

namespace gameflow::testing {
namespace {

using platform::RectTransform;
using platform::SceneNode;
using platform::Vec2;

// A path whose points a test sets; none: nothing to point at.
class FixedPath : public HintPath {
    TUFT_SCRIPT(FixedPath)
public:
    std::optional<Ends> ScreenEnds() override { return ends; }
    std::optional<Ends> ends;
};

class PlayingScreenHintsTest : public ViewFixture {
protected:
    // A hint on a path, with its line of text, on a fresh scene at stored level `stored`.
    struct PathHint {
        GestureHint* hint = nullptr;
        FixedPath* path = nullptr;
        SceneNode* line = nullptr;
    };
    PathHint LoadPathHint(int stored, std::optional<HintPath::Ends> ends) {
        engine.Prefs().SetInt(StorageManager::kCurrentLevelKey, stored);
        PathHint made;
        Load([&](platform::Engine& e, platform::Scene& s) {
            made.hint = &MakeHint(s, "Hint");
            made.path = &made.hint->Node().AddScript<FixedPath>();
            made.path->ends = ends;
            made.line = &e.CreateNode("Line", s, &made.hint->Node());
            made.hint->m_Path = made.path;
            made.hint->m_Caption = made.line;
            made.hint->Node().SetActive(true);
        });
        return made;
    }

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

TEST_F(PlayingScreenHintsTest, OnAPathTheFingertipFollowsItsPointsAndHidesWhileItHasNone) {
    const PathHint h = LoadPathHint(0, HintPath::Ends{{300.0f, 400.0f}, {700.0f, 200.0f}});
    ASSERT_TRUE(h.hint->Showing());
    EXPECT_TRUE(h.line->ActiveSelf());
    const struct {
        const char* what;
        std::optional<HintPath::Ends> ends;
        double at; // seconds into the pass: 0.1 pressing at the start, 1.3 releasing at the end
        bool shown;
        Vec2 fingertip;
    } cases[] = {
        {"at the start",
         HintPath::Ends{{300.0f, 400.0f}, {700.0f, 200.0f}},
         0.1,
         true,
         {300.0f, 400.0f}},
        {"at the end",
         HintPath::Ends{{300.0f, 400.0f}, {700.0f, 200.0f}},
         1.3,
         true,
         {700.0f, 200.0f}},
        {"the target moved",
         HintPath::Ends{{300.0f, 400.0f}, {650.0f, 260.0f}},
         1.3,
         true,
         {650.0f, 260.0f}},
        {"nothing to point at", std::nullopt, 1.3, false, {}},
        {"back again",
         HintPath::Ends{{100.0f, 100.0f}, {100.0f, 100.0f}},
         1.3,
         true,
         {100.0f, 100.0f}},
    };
    double pass = 0.0;
    for (const auto& c : cases) {
        h.path->ends = c.ends;
        // On to the case's point of a pass (a whole pass when it is the same point again).
        const double wait = std::fmod(c.at - pass + 2.0, 2.0);
        Seconds(wait > 1e-6 ? wait : 2.0);
        pass = c.at;
        EXPECT_EQ(h.hint->Showing(), c.shown) << c.what;
        EXPECT_EQ(h.hint->m_Hand->Node().ActiveSelf(), c.shown) << c.what;
        EXPECT_EQ(h.line->ActiveSelf(), c.shown) << c.what << ": the line goes with it";
        if (c.shown) {
            const Vec2 tip = h.hint->m_Hand->PivotScreenPoint();
            EXPECT_NEAR(tip.x, c.fingertip.x, 0.5f) << c.what;
            EXPECT_NEAR(tip.y, c.fingertip.y, 0.5f) << c.what;
        }
    }
}

TEST_F(PlayingScreenHintsTest, OnTheFirstLevelsTheHandComesWithTheLineLaterTheLineAlone) {
    const struct {
        int stored;
        bool hand;
    } cases[] = {{0, true}, {2, true}, {3, false}, {11, false}};
    for (const auto& c : cases) {
        const PathHint h = LoadPathHint(c.stored, HintPath::Ends{{50.0f, 50.0f}, {90.0f, 50.0f}});
        Frames(1);
        EXPECT_EQ(h.hint->Showing(), c.hand) << "stored level " << c.stored;
        EXPECT_TRUE(h.hint->CaptionShowing()) << "stored level " << c.stored;
        EXPECT_TRUE(h.line->ActiveSelf()) << "stored level " << c.stored;
        Tap();
        EXPECT_FALSE(h.hint->Showing()) << "stored level " << c.stored;
        EXPECT_FALSE(h.line->ActiveSelf())
            << "stored level " << c.stored << ": until the first press";
    }
}

TEST_F(PlayingScreenHintsTest, TheHandComesBackAfterFiveSecondsUntouchedAndGoesAtThePress) {
    const struct {
        const char* what;
        int stored;
        bool hold;      // the pointer held down meanwhile
        double seconds; // after the first tap
        bool shown;
    } cases[] = {
        {"4.9 s after the tap", 0, false, 4.9, false},
        {"5.1 s after the tap", 0, false, 5.1, true},
        {"5.1 s after, past the first levels", 7, false, 5.1, true},
        {"a held finger is not idle", 0, true, 8.0, false},
    };
    for (const auto& c : cases) {
        const PathHint h = LoadPathHint(c.stored, HintPath::Ends{{50.0f, 50.0f}, {90.0f, 50.0f}});
        Frames(1);
        Tap();
        if (c.hold) {
            input.PressPointer(10.0f, 10.0f);
        }
        Seconds(c.seconds);
        EXPECT_EQ(h.hint->Showing(), c.shown) << c.what;
        EXPECT_FALSE(h.line->ActiveSelf()) << c.what << ": the line said its piece";
        if (c.hold) {
            input.ReleasePointer();
            Frames(1);
        }
        if (c.shown) {
            Tap();
            EXPECT_FALSE(h.hint->Showing()) << c.what << ": a press sends it away again";
            Seconds(5.1);
            EXPECT_TRUE(h.hint->Showing()) << c.what << ": and it comes back again";
        }
    }

    // Without a path the first press ended the gesture for good.
    GestureHint* fixed = nullptr;
    Load([&](platform::Engine&, platform::Scene& s) {
        fixed = &MakeHint(s, "Fixed");
        fixed->Node().SetActive(true);
    });
    Tap();
    Seconds(8.0);
    EXPECT_FALSE(fixed->Showing());
}

TEST_F(PlayingScreenHintsTest, AHintWaitingForOneOnAPathBeginsOnceThatPathHasNothingLeft) {
    GestureHint* first = nullptr;
    FixedPath* path = nullptr;
    GestureHint* second = nullptr;
    Load([&](platform::Engine&, platform::Scene& s) {
        first = &MakeHint(s, "Colour");
        path = &first->Node().AddScript<FixedPath>();
        path->ends = HintPath::Ends{{50.0f, 50.0f}, {50.0f, 50.0f}};
        first->m_Path = path;
        second = &MakeHint(s, "Felt");
        second->m_WaitFor = first;
        first->Node().SetActive(true);
        second->Node().SetActive(true);
    });
    Frames(1);
    EXPECT_TRUE(first->Showing());
    EXPECT_FALSE(second->Showing());
    Tap();
    Seconds(1.0);
    EXPECT_FALSE(second->Showing()) << "a press is not the answer: the colour is still wanted";
    path->ends.reset(); // the right colour is picked
    Frames(2);
    EXPECT_FALSE(first->Showing());
    EXPECT_TRUE(second->Showing());
    path->ends = HintPath::Ends{{50.0f, 50.0f}, {50.0f, 50.0f}}; // a wrong one again
    Frames(1);
    EXPECT_FALSE(second->Showing()) << "the felting waits again";
}

} // namespace
} // namespace gameflow::testing
